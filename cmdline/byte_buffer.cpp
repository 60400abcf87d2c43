#include "byte_buffer.h"

#include <cstdlib>
#include <cstring>
#include <utility>

byte_buffer::byte_buffer(byte_buffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      length_(std::exchange(other.length_, 0))
{
}

byte_buffer& byte_buffer::operator=(byte_buffer&& other) noexcept
{
    if (this != &other) {
        free();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        length_ = std::exchange(other.length_, 0);
    }
    return *this;
}

int byte_buffer::reserve(std::size_t needed)
{
    if (needed <= capacity_)
        return 0;
    const std::size_t missing = needed - capacity_;
    const std::size_t steps = (missing + step - 1) / step;
    if (steps > (SIZE_MAX - 1 - capacity_) / step)
        return -1;
    const std::size_t grown = capacity_ + steps * step;
    // One byte more than the capacity for the NUL that always follows the data.
    char* bigger = static_cast<char*>(std::realloc(data_, grown + 1));
    if (!bigger)
        return -1;
    data_ = bigger;
    capacity_ = grown;
    return 0;
}

int byte_buffer::set(std::string_view bytes)
{
    if (reserve(bytes.size()) != 0)
        return -1;
    if (!data_)
        return 0;  // nothing asked for and nothing held
    if (!bytes.empty())
        std::memmove(data_, bytes.data(), bytes.size());
    length_ = bytes.size();
    data_[length_] = '\0';
    return 0;
}

int byte_buffer::append(std::string_view bytes)
{
    if (length_ == 0)
        return set(bytes);
    if (bytes.size() > SIZE_MAX - 1 - length_ || reserve(length_ + bytes.size()) != 0)
        return -1;
    std::memcpy(data_ + length_, bytes.data(), bytes.size());
    length_ += bytes.size();
    data_[length_] = '\0';
    return 0;
}

void byte_buffer::free()
{
    std::free(data_);
    data_ = nullptr;
    capacity_ = 0;
    length_ = 0;
}
