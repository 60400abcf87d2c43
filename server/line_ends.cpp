#include "line_ends.h"

namespace tvnserver {

bool LooksBinary(const std::string& bytes) { return bytes.find('\0') != std::string::npos; }

std::string ToStoredLineEnds(const std::string& bytes, LineEnd from) {
    if (from == LineEnd::Windows) return bytes;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string ToClientLineEnds(const std::string& stored, LineEnd to) {
    if (to == LineEnd::Windows) return stored;
    const char replacement = to == LineEnd::Unix ? '\n' : '\r';
    std::string out;
    out.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n') {
            out += replacement;
            ++i;
        } else {
            out += stored[i];
        }
    }
    return out;
}

}  // namespace tvnserver
