// Scripted answers for client tests: replies to one request code written out byte for byte,
// so a test can send what a healthy server never would (hostile names, a 419 with a chosen
// "Version", a reply nobody asked for, a "Content-Length" that lies).
//
// A script file holds answers. Each starts with a line "ANSWER once" or "ANSWER always",
// optionally followed by " close" (the connection is closed after the answer), and holds one
// or more replies. A reply is a line "REPLY CODE" or "REPLY CODE N" (N raw body bytes follow
// the head) or "REPLY CODE @FILE" (the body is FILE's bytes, relative to the script's folder),
// then its header lines "Name:value" exactly as they go out (every byte before the LF, CRs
// included, nothing checked), then an empty line, then the N body bytes (one LF after them
// is skipped). Lines starting with "#" between replies are comments.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvnserver {

struct ScriptedReply {
    std::string codeText;  // the code line as written, so that even a broken one can be sent
    std::vector<std::string> headerLines;  // "Name:value", as they go out
    std::optional<std::string> body;
};

struct ScriptedAnswer {
    std::vector<ScriptedReply> replies;
    bool always = false;
    bool close = false;
};

struct ReplyScript {
    int requestCode = 0;
    std::vector<ScriptedAnswer> answers;
    size_t next = 0;  // the first answer not used up
};

// Parses the text of a script; `folder` resolves "@FILE" bodies. Nothing and the reason in
// `error` for a malformed script or an unreadable body file.
std::optional<std::vector<ScriptedAnswer>> ParseReplyScript(const std::string& text,
                                                            const std::string& folder,
                                                            std::string& error);
std::optional<std::vector<ScriptedAnswer>> ReadReplyScript(const std::string& path,
                                                           std::string& error);

// The reply's bytes as they go out: first each of `defaults` ("Response-To", the echoed
// headers) whose name the script does not use itself, then the script's headers, and
// "Content-Length" for a body unless the script gives its own. Nothing is compressed or checked.
std::string ScriptedBytes(const ScriptedReply& reply,
                          const std::vector<std::pair<std::string, std::string>>& defaults);

}  // namespace tvnserver
