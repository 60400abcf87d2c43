#pragma once

#include <string>

// Result codes of opening a link with the desktop, in the convention of the shell the suite was
// designed for: above kLinkOpenedAbove means opened, anything else names why not.
inline constexpr int kLinkOpenedAbove = 32;
inline constexpr int kLinkOpenOk = 33;
inline constexpr int kLinkFileNotFound = 2;
inline constexpr int kLinkNoAssociation = 31;

// The text shown for a failed open's code.
std::string LinkOpenErrorText(int code);
// The whole message of a failed open: "无法打开连接:" and two line breaks before the code's text.
std::string LinkOpenFailureMessage(int code);
