// Growable byte buffer of the console client's message code. The data always ends with a NUL
// after the length, so a buffer of text can be handed to C string functions as it is.
#pragma once

#include <cstddef>
#include <string_view>

class byte_buffer {
public:
    // Capacity grows in whole steps of this many bytes.
    static constexpr std::size_t step = 511;

    byte_buffer() = default;
    byte_buffer(const byte_buffer&) = delete;
    byte_buffer& operator=(const byte_buffer&) = delete;
    byte_buffer(byte_buffer&& other) noexcept;
    byte_buffer& operator=(byte_buffer&& other) noexcept;
    ~byte_buffer() { free(); }

    // Replaces the contents; returns 0, or -1 when memory runs out (the old contents stay).
    int set(std::string_view bytes);
    // Appends; appending to an empty buffer is a set. Returns 0 or -1 as set does.
    int append(std::string_view bytes);
    void free();

    const char* data() const { return data_ ? data_ : ""; }
    std::size_t length() const { return length_; }
    std::size_t capacity() const { return capacity_; }
    std::string_view view() const { return {data(), length_}; }

private:
    int reserve(std::size_t needed);

    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
};
