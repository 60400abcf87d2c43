#pragma once

#include "wire_message.h"

#include <optional>
#include <string>
#include <string_view>

// Serialising messages and the request-side header rules. Pure code without I/O: the graphical
// client's socket, the plug-in's blocking session and the reference server share it.
namespace wire {

// The "End-of-line" setting texts that ask for a marker header (the Windows choice adds none).
// The backslash and the letter are two literal characters of the setting's text.
inline constexpr char kEndOfLineUnix[] = "Unix EOL (\\n)";
inline constexpr char kEndOfLineMac[] = "Mac (\\r)";

// The first header that cannot be written without changing the framing: a name holding ':', a
// line feed in a name or value (every reader splits lines there), or a NUL byte (a reader that
// keeps header text as C strings would end the line there). User text (comments, labels, names)
// ends up in headers, so this is what keeps a user from injecting header lines or whole
// messages. A carriage return stays allowed: a multi-line comment goes out with its line feeds
// removed and its carriage returns kept, and a reader drops only the one before a line feed.
const WireHeader *FindUnwritableHeader(const WireMessage &message);

// The code line, the header lines and the empty line; nothing when a header is unwritable.
std::optional<std::string> WriteHead(const WireMessage &message);

// The head followed by the body bytes; nothing when a header is unwritable.
std::optional<std::string> WriteMessage(const WireMessage &message);

// Appends "Unix-EOL-Marker" or "Mac-EOL-Marker" for the matching "End-of-line" setting.
void AddEndOfLineMarker(WireMessage &request, std::string_view endOfLineSetting);

// Appends "Use-Compression" when compression is on and allowed; never on a login.
void AddCompressionMarker(WireMessage &request, bool useCompression);

// Whether the "Protocol-Version" of a Challenge allows compression: its value, read as a
// decimal fraction, above 1.0. A missing header allows nothing.
bool ProtocolAllowsCompression(const std::string *protocolVersion);

} // namespace wire
