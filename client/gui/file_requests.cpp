#include "file_requests.h"

#include "client_app.h"
#include "wire_codes.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace file_requests {

void AddIgnoreRemoteDates(const CClientApp &app, WireMessage &request)
{
    if (!app.settings.viewRemoteColumn)
        request.AddHeader(hdr::IgnoreRemoteDates, kYes);
}

void AddModTimeRequest(const CClientApp &app, WireMessage &request)
{
    if (app.settings.setTimeLocalFiles == kTimeModification)
        request.AddHeader(hdr::ModTime, kYes);
}

std::unique_ptr<WireMessage> FileListRequest(const CClientApp &app, const std::string &project,
                                             const FileListOptions &options)
{
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetFileList;
    request->AddHeader(wire::hdr::Project, project);
    if (!options.cookie.empty())
        request->AddHeader(wire::hdr::ClientCookie, options.cookie);
    request->AddHeader(hdr::SendCheckoutProject, "");
    AddIgnoreRemoteDates(app, *request);
    if (app.settings.showShareIcon && app.serverExtendedBuild)
        request->AddHeader(hdr::SendShareInfo, kYes);
    if (options.withChecksum)
        request->AddHeader(hdr::SendChecksum, kYes);
    request->AddHeader(hdr::SupportPinStatus, "");
    if (app.settings.displayPinStatus)
        request->AddHeader(hdr::SendPinStatus, "");
    return request;
}

std::unique_ptr<WireMessage> GetFileRequest(const CClientApp &app, const std::string &project,
                                            const std::string &file, int pinnedVersion)
{
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetFile;
    request->AddHeader(wire::hdr::Project, project);
    request->AddHeader(wire::hdr::File, file);
    if (pinnedVersion > 0)
        request->AddHeader(hdr::Version, std::to_string(pinnedVersion));
    request->AddHeader(hdr::SendCheckoutProject, "");
    AddModTimeRequest(app, *request);
    AddIgnoreRemoteDates(app, *request);
    return request;
}

}  // namespace file_requests
