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

// The first header that cannot be written without changing the framing: a name holding ':', CR
// or LF, or a value holding CR or LF. User text (comments, labels, names) ends up in headers, so
// this is what keeps a user from injecting header lines or whole messages.
const WireHeader *FindUnwritableHeader(const WireMessage &message);

// The code line, the header lines and the empty line; nothing when a header is unwritable.
std::optional<std::string> WriteHead(const WireMessage &message);

// The head followed by the body bytes; nothing when a header is unwritable.
std::optional<std::string> WriteMessage(const WireMessage &message);

// Appends "Unix-EOL-Marker" or "Mac-EOL-Marker" for the matching "End-of-line" setting.
void AddEndOfLineMarker(WireMessage &request, std::string_view endOfLineSetting);

// Appends "Use-Compression" when compression is on and allowed; never on a login.
void AddCompressionMarker(WireMessage &request, bool useCompression);

// Sets the body of a request with content and its "Content-Length". With `compress` the bytes
// are deflated and "Original-Size" records their count; when zlib fails the body goes
// uncompressed and without "Original-Size", so the server never inflates garbage.
// Returns false (and leaves the request alone) when the bytes are too many for the protocol.
bool AttachRequestBody(WireMessage &request, std::string_view bytes, bool compress);

// Whether the "Protocol-Version" of a Challenge allows compression: its value, read as a
// decimal fraction, above 1.0. A missing header allows nothing.
bool ProtocolAllowsCompression(const std::string *protocolVersion);

} // namespace wire
