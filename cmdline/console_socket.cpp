#include "console_socket.h"

#include "required_options.h"
#include "console_print.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int fail(const char* text, int error, int socket)
{
    console_print("%s. Error: %d %s\n", text, error, "");
    if (socket >= 0)
        ::close(socket);
    return -1;
}

bool resolve(const std::string& host, in_addr& address)
{
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

}  // namespace

int socket_connect(const std::string& host, long port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return fail("Can't create socket.", errno, -1);
    if (!valid_port(port))
        return fail("Couldn't convert port to network byte order.", 0, s);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (!resolve(host, address.sin_addr))
        return fail("Can't get server host entry", errno, s);
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return fail("Can't connect to server.", errno, s);
    // Messages are written whole, and a file upload in pieces that must not wait for the
    // acknowledgement of the piece before: nothing is gained by holding small writes back.
    const int on = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return s;
}

long socket_send(int socket, const char* data, std::size_t size)
{
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(socket, data + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        sent += static_cast<std::size_t>(n);
    }
    return static_cast<long>(sent);
}

long socket_receive(int socket, char* data, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::recv(socket, data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0 ? static_cast<long>(n) : -1;
    }
}

void socket_close(int socket)
{
    // A server that refused the login has closed its side already; nothing is left to shut.
    if (::shutdown(socket, SHUT_RDWR) != 0 && errno != ENOTCONN)
        console_print("%s. Error: %d %s\n", "Can't shutdown socket.", errno, "");
    ::close(socket);
}
