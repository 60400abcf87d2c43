// One JSON line per request (connection, code, headers, body size) for following what a client
// sends. Password values never reach the file.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "message.h"

namespace tvnserver {

class RequestLog {
public:
    // An empty path logs nothing.
    explicit RequestLog(const std::string& path);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void Write(int connectionId, const Message& request);

    // JSON string contents: valid UTF-8 passes, other bytes become \u00XX.
    static std::string Escape(const std::string& bytes);

private:
    std::mutex m_lock;
    std::FILE* m_file = nullptr;
};

}  // namespace tvnserver
