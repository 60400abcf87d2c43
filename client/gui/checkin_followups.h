#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "request_body.h"

class WireMessage;

// The requests that follow check-in replies, built alike by the graphical client and the IDE
// plug-in.

// The bug update after a check-in batch (132): "Log" when the comment is not empty,
// "Resolve-Bugs", "Bug-IDs", and the checked-in (path, version) pairs as the body.
std::unique_ptr<WireMessage> BuildBugResolutionRequest(
    const std::string &comment, bool resolve, const std::string &bugIds,
    const std::vector<std::pair<std::string, std::string>> &checkedIn);

// The check-in sent again after a refused merge (419) whose version is the working copy's: the
// refused request's project, the file's bytes read again, and the refused request's own "Log",
// "Client-Cookie" and "Keep-Checked-Out". Null when the bytes are too large for one message.
std::unique_ptr<WireMessage> BuildCheckinResend(const WireMessage &refused, const std::string &file,
                                                std::string_view bytes,
                                                wire::BodyEncoding encoding);

// The request of a 423 sent again with the bug-tracking login: its message id and earlier bug
// credentials go, the new ones are added.
std::unique_ptr<WireMessage> WithBugTrackingLogin(const WireMessage &request,
                                                  const std::string &userName,
                                                  const std::string &password);
