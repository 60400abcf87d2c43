// One protocol message of the console client, request or reply: its code, its header lines as the
// text that travels ("Name:value\r\n" each, in the order added) and its body.
#pragma once

#include "byte_buffer.h"

#include <optional>
#include <string>
#include <string_view>

struct console_message {
    int code = 0;
    byte_buffer first_line;
    // A received message keeps its closing empty line here too.
    byte_buffer headers;
    // A received body; std::string keeps the NUL after it that readers of text rely on.
    std::string body;
    // Set when a request carries "Use-Compression": its body is deflated on sending.
    bool compress = false;

    // Adds "name:value\r\n"; returns 0, or -1 when memory runs out.
    int add_header(std::string_view name, std::string_view value);
    int add_header(std::string_view name, long long value);
    void clear();
};

// Value of the first line that begins with the name (any case), any blanks and ':'; the value runs
// to the line end and is not trimmed. Only line starts are examined.
std::optional<std::string> find_header(std::string_view headers, std::string_view name);

// Decimal value of a header, -1 when absent.
long long header_int(std::string_view headers, std::string_view name);

// A size header read strictly: absent gives 0 in `size` with result 0; a value that is not a
// plain non-negative decimal number, or is above `limit`, gives -1.
int header_size(std::string_view headers, std::string_view name, long long limit, long long& size);
