// The least a client can do for a streamed GetProject: log in, send one request, and read the
// replies to the end with large reads, dropping every body. The console client's benchmark
// times its own gets against this floor, which is the server's and the connection's share.
//
//   stream_get PORT DATABASE USER PROJECT      (the password in TVNPASSWORD)
//
// Prints "files: N" and "bytes: N" for the File replies it read.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Connection {
public:
    explicit Connection(int port)
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket_ < 0 || connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address))
            Fail("cannot connect");
    }
    ~Connection() { close(socket_); }

    void Send(const std::string& bytes)
    {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                Fail("send failed");
            sent += static_cast<std::size_t>(n);
        }
    }

    // The next message's code; its body is dropped, its length added to `bodyBytes`.
    int Next(long long& bodyBytes)
    {
        std::string head;
        while (head.size() < 4 || head.compare(head.size() - 4, 4, "\r\n\r\n") != 0)
            head += Byte();
        const std::size_t at = head.find("\r\nContent-Length:");
        long long length = at == std::string::npos ? 0 : std::atoll(head.c_str() + at + 17);
        bodyBytes += length;
        for (; length > 0; --length)
            Byte();
        return std::atoi(head.c_str());
    }

    [[noreturn]] static void Fail(const char* why)
    {
        std::fprintf(stderr, "stream_get: %s\n", why);
        std::exit(1);
    }

private:
    char Byte()
    {
        if (start_ == end_) {
            const ssize_t n = recv(socket_, buffer_.data(), buffer_.size(), 0);
            if (n <= 0)
                Fail("connection ended");
            start_ = 0;
            end_ = static_cast<std::size_t>(n);
        }
        return buffer_[start_++];
    }

    int socket_ = -1;
    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
    std::size_t start_ = 0;
    std::size_t end_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const char* password = std::getenv("TVNPASSWORD");
    if (argc != 5 || !password)
        Connection::Fail("usage: stream_get PORT DATABASE USER PROJECT (TVNPASSWORD set)");
    Connection connection(std::atoi(argv[1]));
    long long bytes = 0;
    if (connection.Next(bytes) != 200)
        Connection::Fail("no challenge");
    connection.Send(std::string("100\r\nProtocol-Version:2.0\r\nDatabase:") + argv[2] +
                    "\r\nUsername:" + argv[3] + "\r\nPassword:" + password +
                    "\r\nMessage-ID:1\r\nContent-Length:0\r\n\r\n");
    if (connection.Next(bytes) != 300)
        Connection::Fail("login refused");
    // The request the console client sends for GetProject -recursive -nocache.
    connection.Send(std::string("111\r\nProject:") + argv[4] +
                    "\r\nRecursive:Yes\r\nUse-Compression:YES\r\nMessage-ID:2\r\n"
                    "Content-Length:0\r\n\r\n");
    bytes = 0;
    long long files = 0;
    for (;;) {
        const int code = connection.Next(bytes);
        if (code != 203)
            break;
        ++files;
    }
    connection.Send("199\r\nMessage-ID:3\r\nContent-Length:0\r\n\r\n");
    std::printf("files: %lld\nbytes: %lld\n", files, bytes);
    return 0;
}
