#pragma once

#include <string>
#include <string_view>

// Text from the server that is shown to the user in a box: taken by length, cut to a size a box
// can show, and with control characters other than line breaks and tabs replaced by blanks, so a
// hostile body can neither flood the screen nor smuggle terminal or layout controls.
inline constexpr size_t kMaxServerTextBytes = 4096;

std::string PlainServerText(std::string_view bytes);
