#pragma once

// Header names that the framing itself reads or writes. Headers of single operations are named
// where those operations are built.
namespace wire::hdr {

inline constexpr char ContentLength[] = "Content-Length";
inline constexpr char OriginalSize[] = "Original-Size";
inline constexpr char UseCompression[] = "Use-Compression";
inline constexpr char MessageId[] = "Message-ID";
inline constexpr char ResponseTo[] = "Response-To";
inline constexpr char UnixEolMarker[] = "Unix-EOL-Marker";
inline constexpr char MacEolMarker[] = "Mac-EOL-Marker";
inline constexpr char ProtocolVersion[] = "Protocol-Version";
inline constexpr char ClientCookie[] = "Client-Cookie";
inline constexpr char Project[] = "Project";
inline constexpr char File[] = "File";

} // namespace wire::hdr
