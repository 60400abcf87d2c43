// Clients that try to use the server up: inflation bombs, crowds of idle connections, requests
// that stop halfway. The server must refuse them and go on answering everybody else.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "server_e2e.h"

namespace tvnserver {
namespace {

constexpr size_t kBombSize = size_t{256} << 20;

// A zlib stream of `size` zero bytes, deflated piece by piece so that the test never holds the
// inflated form itself: about 254 KB for 256 MiB.
std::string ZeroBomb(size_t size) {
    z_stream stream{};
    EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[65536];
    for (size_t fed = 0;;) {
        const bool last = fed == size;
        if (!last) {
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            stream.avail_in = static_cast<uInt>(std::min(zeros.size(), size - fed));
            fed += stream.avail_in;
        }
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        if (last) break;
    }
    deflateEnd(&stream);
    return out;
}

// A line of /proc/<pid>/status in kB, such as "VmHWM" (the peak resident size).
long StatusKb(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}

// User and system CPU time of the process in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

// A connection that only connects and never reads or sends: a crowd member.
int IdleConnection(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
    connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
    return fd;
}

// Whether the server closed the connection within the patience (bytes it sent are skipped).
bool ClosedByServer(int fd, int patienceMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    while (std::chrono::steady_clock::now() < end) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 100) <= 0) continue;
        char buffer[4096];
        ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return true;
    }
    return false;
}

const Headers kBombHeaders{
    {"Project", "$/Docs"}, {"File", "bomb.bin"}, {"Original-Size", std::to_string(kBombSize)}};

class Bombs : public ServerE2E {
    // 4 MiB for one request's body, 16 MiB for all connections together: eight bombs at once
    // run into both.
    std::vector<std::string> ServerArgs() const override {
        return {"--connection-body-memory", std::to_string(4 << 20), "--body-memory",
                std::to_string(16 << 20)};
    }
};

TEST_F(Bombs, InflationBombsAreRefusedWithTheServersMemoryBounded) {
    const std::string bomb = ZeroBomb(kBombSize);
    ASSERT_LT(bomb.size(), 300u * 1024);
    const pid_t pid = Server().Pid();
    const long before = StatusKb(pid, "VmHWM");
    ASSERT_GT(before, 0);

    // Eight bombs at once, first before the login, where a body is read past and never
    // inflated, then after it, where each is inflated only as far as the budgets allow, then
    // refused with the reason and its connection closed.
    for (const bool loggedIn : {false, true}) {
        std::vector<std::unique_ptr<WireTestClient>> clients;
        for (int i = 0; i < 8; ++i) clients.push_back(loggedIn ? LoggedIn() : Connect());
        for (auto& client : clients) client->Send(wire::AddFile, kBombHeaders, bomb);
        for (auto& client : clients) {
            auto reply = client->Read();
            ASSERT_TRUE(reply) << client->LastError();
            if (!loggedIn) {
                EXPECT_EQ(reply->code, wire::UnrecognizedMessage);
                continue;
            }
            EXPECT_EQ(reply->code, wire::OperationFailed);
            EXPECT_NE(BodyOf(*reply).find("larger than the memory the server allows"),
                      std::string::npos)
                << BodyOf(*reply);
            EXPECT_EQ(HeaderOf(*reply, "Response-To"), std::to_string(client->LastMessageId()));
            EXPECT_TRUE(client->PeerClosed());
        }
    }

    // Inflated without bounds the bombs would have taken 2 GiB; the budgets allow 32 MiB over
    // the whole test (the rest is slack for the sanitizers' bookkeeping).
    const long grown = StatusKb(pid, "VmHWM") - before;
    EXPECT_LT(grown, 64 * 1024) << "peak resident size grew by " << grown << " kB";

    auto bystander = LoggedIn();
    auto list = bystander->Call(wire::GetFileList, {{"Project", "$/Docs"}});
    ASSERT_EQ(list->code, wire::FileList);
    EXPECT_EQ(BodyOf(*list).find("bomb.bin"), std::string::npos);
    // A plain body over one connection's allowance is refused before it is read, and the
    // refusal still reaches the client that keeps sending.
    auto uploader = LoggedIn();
    auto tooBig = uploader->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", "huge.bin"}},
                                 std::string(5 << 20, 'x'));
    ASSERT_TRUE(tooBig) << uploader->LastError();
    EXPECT_EQ(tooBig->code, wire::OperationFailed);
    EXPECT_TRUE(uploader->PeerClosed());
    // Memory that went back to the budgets serves the next upload.
    const std::string small(2 << 20, 'x');
    EXPECT_EQ(bystander
                  ->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", "big.txt"}}, small,
                         /*compress=*/true)
                  ->code,
              wire::FileAdded);
}

class DescriptorShortage : public ServerE2E {
    std::vector<std::string> ServerArgs() const override { return {"--login-timeout", "2"}; }
};

TEST_F(DescriptorShortage, CrowdIsTurnedAwayOrTimedOutAndTheServerAnswersAgain) {
    const pid_t pid = Server().Pid();
    rlimit few{48, 48};
    ASSERT_EQ(prlimit(pid, RLIMIT_NOFILE, &few, nullptr), 0) << std::strerror(errno);

    // More idle connections than the server has descriptors for: those beyond its spare
    // descriptors are closed at once, the rest when they have not logged in in time.
    std::vector<int> crowd;
    for (int i = 0; i < 70; ++i) crowd.push_back(IdleConnection(Server().Port()));
    const long ticksBefore = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    // A loop spinning on the ready listening socket would take the whole second.
    EXPECT_LT(CpuTicks(pid) - ticksBefore, sysconf(_SC_CLK_TCK) / 2);
    for (int fd : crowd) {
        EXPECT_TRUE(ClosedByServer(fd, 30000));
        close(fd);
    }

    auto client = LoggedIn();
    EXPECT_EQ(client->Call(wire::KeepAlive, {})->code, wire::Success);
    EXPECT_NE(Server().ErrorOutput().find("too few descriptors left"), std::string::npos);
}

class Crowd : public ServerE2E {
    std::vector<std::string> ServerArgs() const override {
        return {"--max-connections", "3", "--login-timeout", "2", "--stall-timeout", "1"};
    }
};

TEST_F(Crowd, CapTurnsAwayTheRestAndIdleOrStalledConnectionsAreClosed) {
    std::vector<std::unique_ptr<WireTestClient>> idle;
    for (int i = 0; i < 3; ++i) idle.push_back(Connect());
    // Over the cap: closed at once, before any Challenge.
    EXPECT_THROW(Connect(), std::runtime_error);
    for (auto& client : idle) EXPECT_TRUE(client->PeerClosed());

    auto quiet = LoggedIn();
    auto stalled = LoggedIn();
    stalled->SendRaw("102\r\nProject:$/");
    EXPECT_TRUE(stalled->PeerClosed());
    // Logged in and between requests is not idle in this sense: the connection stays.
    EXPECT_EQ(quiet->Call(wire::KeepAlive, {})->code, wire::Success);
}

}  // namespace
}  // namespace tvnserver
