// The bytes the console client has read from its connection ahead of the message it is reading.
// A head is parsed byte by byte and a streamed reply packs many messages into one read, so the
// reader takes large reads and keeps what is left over after one message for the next.
#pragma once

#include <cstddef>
#include <vector>

class receive_buffer {
public:
    // The least one read asks the socket for.
    static constexpr std::size_t read_size = 64 * 1024;

    // Up to `size` bytes: the buffered ones first; with none buffered, one receive of at least
    // read_size (straight into `data` when it is that large). The count, or -1 when the
    // connection failed or closed.
    long read(int socket, char* data, std::size_t size);

    // The next byte; false when the connection failed or closed.
    bool read_byte(int socket, char& c);

private:
    bool refill(int socket);

    std::vector<char> bytes_ = std::vector<char>(read_size);
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};
