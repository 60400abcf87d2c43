// Feeds arbitrary bytes to the console client's reply reader as a server would send them: over
// a real socket, through its buffered reader, head after head, each body read into memory or
// dropped as the exchange does, and each in-memory body merged as a FileList or ProjectTree body.
// The reader must never crash, leak or hang, must keep its limits, and must end at the end of the
// stream.
#include "console_session.h"
#include "console_wire.h"
#include "state_tree.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The whole input goes into the socket before anything is read; a larger input could fill it.
constexpr size_t kMaxInput = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every refusal is printed; the fuzzer's own output would drown in them.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > kMaxInput)
        return 0;
    // The first byte chooses, message by message, what becomes of each body.
    const uint8_t choices = data[0];
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return 0;
    const int buffer = static_cast<int>(2 * kMaxInput);
    setsockopt(ends[1], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    setsockopt(ends[0], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    size_t sent = 1;
    while (sent < size) {
        const ssize_t n = write(ends[1], data + sent, size - sent);
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    close(ends[1]);

    console_session session;
    session.connection.socket = ends[0];
    auto root = new_root();
    for (unsigned message = 0;; ++message) {
        console_message reply;
        if (receive_head(session.connection, reply) != 0)
            break;
        Check(reply.headers.view().size() <= max_head_line * (max_head_lines + 1));
        if (choices >> (message % 8) & 1) {
            if (drop_body(session.connection, reply) != 0)
                break;
            continue;
        }
        if (receive_body(session.connection, reply) != 0)
            break;
        Check(static_cast<long long>(reply.body.size()) <= max_memory_body);
        merge_file_list(*root, reply.body);
        merge_project_tree(reply.body, *root);
    }
    close(ends[0]);
    return 0;
}
