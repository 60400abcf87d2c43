// Thrown by request code to answer with an error reply; the handler turns it into that
// reply, and the transaction around the request is rolled back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "wire_codes.h"

namespace tvnserver {

struct ReplyError {
    int code;
    std::vector<std::pair<std::string, std::string>> headers = {};
    std::string body = {};
};

}  // namespace tvnserver
