#pragma once

#include <memory>
#include <string>

class CClientApp;
class WireMessage;

// The start of an add (104) or check-in (110): "Project", "File", "Original-Size" (compressed
// bodies only), "Mod Time", "Content-Length" and "Log" (when not empty), with the working file
// as the body; the caller appends the headers that follow. Null, with the line to log in
// `error`, when the file cannot be read or is too large for one message: then nothing may be
// sent (the server would cut the connection on a body over the limit, losing every queued request).
std::unique_ptr<WireMessage> StartUploadRequest(const CClientApp &app, int code,
                                                const std::string &project, const std::string &file,
                                                const std::string &localPath, const std::string &log,
                                                std::string *error);

// The file's bytes when they fit into one message; false with the line to log otherwise.
bool ReadUploadBytes(const std::string &localPath, std::string &bytes, std::string *error);

// The last-write time of a local file as "%m/%d/%Y %H:%M" in local time; empty when unreadable.
std::string FileModTimeText(const std::string &localPath);

inline constexpr char kCannotOpenFilePrefix[] = "无法打开文件: ";
inline constexpr char kFileTooLargePrefix[] = "文件太大，无法发送: ";
