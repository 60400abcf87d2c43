// Text items are stored with CR LF. A client that works with Unix or Mac line ends marks its
// requests; its uploads are converted to CR LF and its downloads back to its own line end.
// Binary items (a NUL byte when added) are never converted.
#pragma once

#include <string>

namespace tvnserver {

enum class LineEnd { Windows, Unix, Mac };

bool LooksBinary(const std::string& bytes);
// Every LF, CR or CR LF becomes CR LF.
std::string ToStoredLineEnds(const std::string& bytes, LineEnd from);
// Every CR LF becomes the client's line end; Windows leaves the bytes as stored.
std::string ToClientLineEnds(const std::string& stored, LineEnd to);

}  // namespace tvnserver
