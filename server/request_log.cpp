#include "request_log.h"

#include <stdexcept>

#include "no_case.h"

namespace tvnserver {

namespace {

// The server reads these names exactly, but a client that spells one differently still
// meant a password: the log keeps it out whatever the case.
bool IsSecret(const std::string& name) {
    return tvn::EqualsNoCase(name, "Password") || tvn::EqualsNoCase(name, "Bug-Tracking-Password");
}

// Length of the valid UTF-8 sequence starting at `i`, or 0.
size_t Utf8Length(const std::string& bytes, size_t i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t length = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
    if (length == 0 || i + length > bytes.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(bytes[i + k]) & 0xc0) != 0x80) return 0;
    return length;
}

}  // namespace

RequestLog::RequestLog(const std::string& path) {
    if (path.empty()) return;
    m_file = std::fopen(path.c_str(), "a");
    if (!m_file) throw std::runtime_error("cannot open the request log " + path);
}

RequestLog::~RequestLog() {
    if (m_file) std::fclose(m_file);
}

std::string RequestLog::Escape(const std::string& bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else if (size_t length = c >= 0x80 ? Utf8Length(bytes, i) : 0) {
            out.append(bytes, i, length);
            i += length - 1;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
    }
    return out;
}

void RequestLog::Write(int connectionId, const Message& request) {
    if (!m_file) return;
    std::string line = "{\"connection\":" + std::to_string(connectionId) +
                       ",\"code\":" + std::to_string(request.code) + ",\"headers\":[";
    bool first = true;
    for (const auto& [name, value] : request.headers) {
        if (!first) line += ",";
        first = false;
        line += "[\"" + Escape(name) + "\",";
        line += IsSecret(name) ? std::string("null") : "\"" + Escape(value) + "\"";
        line += "]";
    }
    line += "],\"body_bytes\":" + std::to_string(request.body.size()) + "}\n";
    std::lock_guard<std::mutex> lock(m_lock);
    std::fputs(line.c_str(), m_file);
    std::fflush(m_file);
}

}  // namespace tvnserver
