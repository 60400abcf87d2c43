#include "checkin_followups.h"

#include "wire_codes.h"
#include "wire_header_names.h"
#include "wire_message.h"

std::unique_ptr<WireMessage> BuildBugResolutionRequest(
    const std::string &comment, bool resolve, const std::string &bugIds,
    const std::vector<std::pair<std::string, std::string>> &checkedIn)
{
    auto request = std::make_unique<WireMessage>();
    request->code = wire::ResolveBugs;
    if (!comment.empty())
        request->AddHeader("Log", comment);
    if (resolve)
        request->AddHeader("Resolve-Bugs", "yes");
    request->AddHeader("Bug-IDs", bugIds);
    if (!checkedIn.empty()) {
        std::string body;
        for (const auto &[path, version] : checkedIn)
            body += path + "\r\n" + version + "\r\n";
        request->SetBody(body);
        request->AddHeader(wire::hdr::ContentLength, std::to_string(body.size()));
        request->AddHeader("Num-Files", std::to_string(checkedIn.size()));
    }
    return request;
}

std::unique_ptr<WireMessage> BuildCheckinResend(const WireMessage &refused, const std::string &file,
                                                std::string_view bytes,
                                                wire::BodyEncoding encoding)
{
    auto resend = std::make_unique<WireMessage>();
    resend->code = wire::CheckInFile;
    resend->AddHeader(wire::hdr::Project, HeaderOrEmpty(refused, wire::hdr::Project));
    resend->AddHeader(wire::hdr::File, file);
    resend->AddHeader("Send-Checkout-Project", "");
    if (!wire::AttachRequestBody(*resend, bytes, encoding))
        return nullptr;
    // The refused request's own choices, not today's settings: the user made them for it.
    for (const char *name : {"Log", wire::hdr::ClientCookie, "Keep-Checked-Out"})
        if (const std::string *value = refused.GetHeader(name))
            resend->AddHeader(name, *value);
    return resend;
}

std::unique_ptr<WireMessage> WithBugTrackingLogin(const WireMessage &request,
                                                  const std::string &userName,
                                                  const std::string &password)
{
    constexpr char kBugUser[] = "Bug-Tracking-Username";
    constexpr char kBugPassword[] = "Bug-Tracking-Password";
    auto again = std::make_unique<WireMessage>(request);
    again->RemoveHeader(wire::hdr::MessageId);
    while (again->GetHeader(kBugUser))
        again->RemoveHeader(kBugUser);
    while (again->GetHeader(kBugPassword))
        again->RemoveHeader(kBugPassword);
    again->AddHeader(kBugUser, userName);
    again->AddHeader(kBugPassword, password);
    return again;
}
