// A request or reply as the handlers see it: code, ordered headers (duplicates kept, names
// exact), body bytes. The framing itself is the wire library's; this is only the server's
// working form of one message.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tvnserver {

struct Message {
    int code = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Whether "Content-Length" goes out, even with an empty body: a file reply always
    // carries it, a check-in reply only when it returns the file.
    bool hasBody = false;
    // A test script's reply: exactly these bytes go out, nothing above is used.
    std::optional<std::string> verbatim;

    // The first header of exactly that name, or null.
    const std::string* Get(const std::string& name) const {
        for (const auto& header : headers)
            if (header.first == name) return &header.second;
        return nullptr;
    }
    // The last one: where a client sends a header twice, the later one counts.
    const std::string* GetLast(const std::string& name) const {
        const std::string* found = nullptr;
        for (const auto& header : headers)
            if (header.first == name) found = &header.second;
        return found;
    }
    bool Has(const std::string& name) const { return Get(name) != nullptr; }
    void Add(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
    }
    void SetBody(std::string bytes) {
        body = std::move(bytes);
        hasBody = true;
    }
};

}  // namespace tvnserver
