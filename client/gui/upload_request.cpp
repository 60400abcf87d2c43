#include "upload_request.h"

#include <sys/stat.h>

#include <ctime>

#include "client_app.h"
#include "local_files.h"
#include "request_body.h"
#include "wire_header_names.h"
#include "wire_message.h"
#include "wire_reader.h"

bool ReadUploadBytes(const std::string &localPath, std::string &bytes, std::string *error)
{
    struct stat status {};
    if (stat(localPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        *error = kCannotOpenFilePrefix + localPath;
        return false;
    }
    // Checked before reading: a huge file is refused without filling memory with it.
    if (status.st_size > WireReader::kMaxBodySize) {
        *error = kFileTooLargePrefix + localPath;
        return false;
    }
    if (!tvn::ReadFileBytes(localPath, bytes)) {
        *error = kCannotOpenFilePrefix + localPath;
        return false;
    }
    if (bytes.size() > static_cast<size_t>(WireReader::kMaxBodySize)) {
        *error = kFileTooLargePrefix + localPath;  // it grew while it was read
        return false;
    }
    return true;
}

std::string FileModTimeText(const std::string &localPath)
{
    struct stat status {};
    if (stat(localPath.c_str(), &status) != 0)
        return std::string();
    std::tm local {};
    const time_t when = status.st_mtime;
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M", &local);
    return text;
}

std::unique_ptr<WireMessage> StartUploadRequest(const CClientApp &app, int code,
                                                const std::string &project, const std::string &file,
                                                const std::string &localPath, const std::string &log,
                                                std::string *error)
{
    std::string bytes;
    if (!ReadUploadBytes(localPath, bytes, error))
        return nullptr;
    const wire::BodyEncoding encoding = app.SocketOptions().CompressesBodies()
                                            ? wire::BodyEncoding::Compressed
                                            : wire::BodyEncoding::Plain;
    std::optional<wire::RequestBody> body = wire::RequestBody::Prepare(bytes, encoding);
    if (!body) {
        *error = kFileTooLargePrefix + localPath;
        return nullptr;
    }
    auto request = std::make_unique<WireMessage>();
    request->code = code;
    request->AddHeader(wire::hdr::Project, project);
    request->AddHeader(wire::hdr::File, file);
    body->AddOriginalSize(*request);
    request->AddHeader("Mod Time", FileModTimeText(localPath));
    std::move(*body).AttachTo(*request);
    const std::string oneLine = tvn::RemoveLineFeeds(log);
    if (!oneLine.empty())
        request->AddHeader("Log", oneLine);
    return request;
}
