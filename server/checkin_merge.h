// A check-in whose check-out began before someone else's check-in is merged three-way on the
// server: the base is the version the check-out started from, the modified text the upload and
// the latest text what is stored now.
#pragma once

#include <optional>
#include <string>

namespace tvnserver {

// The merged text when the two sets of changes combine; nullopt when they conflict. A merge
// that cannot run at all throws ReplyError 400 with the reason.
std::optional<std::string> MergeCheckIn(const std::string& base, const std::string& modified,
                                        const std::string& latest);

}  // namespace tvnserver
