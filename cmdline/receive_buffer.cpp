#include "receive_buffer.h"

#include "console_socket.h"

#include <cstring>

bool receive_buffer::refill(int socket)
{
    const long n = socket_receive(socket, bytes_.data(), bytes_.size());
    if (n < 0)
        return false;
    start_ = 0;
    end_ = static_cast<std::size_t>(n);
    return true;
}

long receive_buffer::read(int socket, char* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (start_ == end_) {
        // A large read gains nothing from passing through the buffer.
        if (size >= read_size)
            return socket_receive(socket, data, size);
        if (!refill(socket))
            return -1;
    }
    const std::size_t n = end_ - start_ < size ? end_ - start_ : size;
    std::memcpy(data, bytes_.data() + start_, n);
    start_ += n;
    return static_cast<long>(n);
}

bool receive_buffer::read_byte(int socket, char& c)
{
    if (start_ == end_ && !refill(socket))
        return false;
    c = bytes_[start_++];
    return true;
}
