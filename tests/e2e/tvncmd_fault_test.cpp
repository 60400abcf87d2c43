// The console client facing a server that misbehaves: the reference server's test controls,
// and a scripted peer for replies no honest server sends.
#include "tvncmd_fixture.h"

#include <gmock/gmock.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace tvntest {
namespace {

class TvncmdOldChallenge : public TvncmdTest {
protected:
    TvncmdOldChallenge() : TvncmdTest({"--challenge-version", "1.0"}) {}
};

TEST_F(TvncmdOldChallenge, ProtocolBelowTwoEndsBeforeTheLogin)
{
    TvncmdRun run = RunWithoutHome({"-c", "GetProjectTree"});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.output, "Incompatible protocol version: Expected 2.0, Received 1.0");
    EXPECT_EQ(Requests(), (std::vector<std::vector<int>>{{199}}));
}

class TvncmdNoVersion : public TvncmdTest {
protected:
    TvncmdNoVersion() : TvncmdTest({"--challenge-version", "missing"}) {}
};

TEST_F(TvncmdNoVersion, MissingProtocolVersionReadsAsEmpty)
{
    TvncmdRun run = RunWithoutHome({"-c", "GetProjectTree"});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.output, "Incompatible protocol version: Expected 2.0, Received ");
}

class TvncmdCutBody : public TvncmdTest {
protected:
    TvncmdCutBody() : TvncmdTest({"--close-after-body", "105:1000"}) {}
};

TEST_F(TvncmdCutBody, DroppedConnectionLeavesTheOldFile)
{
    std::string big;
    for (int i = 0; i < 4000; ++i)
        big += "line " + std::to_string(i) + "\r\n";
    WriteBytes(Work() + "/big.txt", big);
    ASSERT_EQ(RunWithoutHome({"-c", "AddFile", "-pro", "$/Docs", "-file", "big.txt"}).status, 0);
    WriteBytes(Work() + "/big.txt", "the old copy\r\n");
    for (const char* compression : {"-nocompression", "-verbose"}) {
        TvncmdRun get = RunWithoutHome(
            {"-c", "GetFile", "-pro", "$/Docs", "-file", "big.txt", compression});
        EXPECT_EQ(get.status, 255) << compression;
        EXPECT_THAT(get.output, HasSubstr("Net error during attempt to read message body."));
        EXPECT_THAT(get.output, Not(HasSubstr("Got file")));
        EXPECT_EQ(ReadBytes(Work() + "/big.txt"), "the old copy\r\n") << compression;
    }
    // Nothing half-written is left beside it either.
    EXPECT_EQ(std::distance(fs::directory_iterator(Work()), fs::directory_iterator()), 1);
}

class TvncmdRefusedMerge : public TvncmdTest {
protected:
    TvncmdRefusedMerge() : TvncmdTest({"--force-reply", "110:419"}) {}
};

TEST_F(TvncmdRefusedMerge, RefusedCheckInIsReportedOnceAndNotResent)
{
    ASSERT_EQ(RunWithoutHome({"-c", "CheckOutFile", "-pro", "$/Docs", "-file", "guide.txt"}).status,
              0);
    TvncmdRun in = RunWithoutHome({"-c", "CheckInFile", "-pro", "$/Docs", "-file", "guide.txt"});
    EXPECT_EQ(in.output, "Error:  Server response = 419 CheckinMergeFailed\n");
    EXPECT_EQ(in.status, 255);
    EXPECT_EQ(Requests().back(), (std::vector<int>{100, 110, 199}));
}

// One connection's worth of server: the Challenge, a Success to the login, then the given
// replies to the first request after it and the end of its sending side; records every request
// head it read.
class ScriptedPeer {
public:
    explicit ScriptedPeer(std::vector<std::string> replies) : m_replies(std::move(replies))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(m_listener, 1) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("cannot listen");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~ScriptedPeer()
    {
        Finish();
        close(m_listener);
    }
    int Port() const { return m_port; }
    // Waits for the connection to end; the request heads it carried.
    const std::vector<std::string>& Finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_heads;
    }

private:
    std::string ReadHead(int s)
    {
        std::string head;
        char c;
        while (!head.ends_with("\r\n\r\n") && recv(s, &c, 1, 0) == 1)
            head += c;
        return head;
    }
    void SendAll(int s, const std::string& bytes)
    {
        send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void Serve()
    {
        const int s = accept(m_listener, nullptr, nullptr);
        if (s < 0)
            return;
        const std::string body = "Main\r\n\r\n";
        SendAll(s, "200\r\nProtocol-Version:2.0\r\nContent-Length:" + std::to_string(body.size()) +
                       "\r\n\r\n" + body);
        m_heads.push_back(ReadHead(s));
        SendAll(s, "300\r\n\r\n");
        m_heads.push_back(ReadHead(s));
        for (const std::string& reply : m_replies)
            SendAll(s, reply);
        shutdown(s, SHUT_WR);
        m_heads.push_back(ReadHead(s));  // the disconnect request
        close(s);
    }

    std::vector<std::string> m_replies;
    std::vector<std::string> m_heads;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

std::string FileReply(const std::string& project, const std::string& file,
                      const std::string& body)
{
    return "203\r\nProject:" + project + "\r\nFile:" + file + "\r\nVersion:1\r\nContent-Length:" +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

TvncmdCall PeerCall(const ScriptedPeer& peer, std::vector<std::string> args)
{
    TvncmdCall call;
    call.args = {"-s", "127.0.0.1:" + std::to_string(peer.Port()), "-n", "u", "-p", "pw", "-d",
                 "Main"};
    call.args.insert(call.args.end(), args.begin(), args.end());
    call.unset = {"TVNHOME"};
    return call;
}

TEST(TvncmdScriptedServer, MessagesAreNumberedFromOneAndPairedByResponseTo)
{
    // The answer to the login comes late: it is not the reply to the request.
    ScriptedPeer peer({"409\r\nResponse-To:1\r\nContent-Length:3\r\n\r\nold",
                       "300\r\nResponse-To:2\r\n\r\n"});
    TvncmdRun run = RunTvncmd(PeerCall(peer, {"-c", "CreateProject", "-pro", "$/N", "-eol", "unix"}));
    EXPECT_EQ(run.output, "Project successfully created: $/N\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(peer.Finish(),
              (std::vector<std::string>{
                  "100\r\nProtocol-Version:2.0\r\nDatabase:Main\r\nUsername:u\r\nPassword:pw\r\n"
                  "Unix-EOL-Marker:yes\r\nMessage-ID:1\r\nContent-Length:0\r\n\r\n",
                  "103\r\nProject:$/N\r\nUse-Compression:YES\r\nUnix-EOL-Marker:yes\r\n"
                  "Message-ID:2\r\nContent-Length:0\r\n\r\n",
                  "199\r\nUnix-EOL-Marker:yes\r\nMessage-ID:3\r\nContent-Length:0\r\n\r\n"}));
}

TEST(TvncmdScriptedServer, RepliesBeyondTheirLimitsEndTheCommand)
{
    std::string many_lines = "300\r\n";
    for (int i = 0; i < 600; ++i)
        many_lines += "X:1\r\n";
    struct { const char* what; std::string reply; const char* output; } cases[] = {
        {"closed", "", "Net error during attempt to read headers. (RH1)"},
        {"cut body", "300\r\nContent-Length:10\r\n\r\nabc",
         "Net error during attempt to read message body."},
        {"huge size", "300\r\nContent-Length:99999999999999\r\n\r\n",
         "Invalid Content-Length of a message from server.\n"},
        {"long line", "300\r\nX:" + std::string(9000, 'x') + "\r\n\r\n",
         "Message head from server exceeds its limits. (RH2)\n"},
        {"many lines", many_lines + "\r\n", "Message head from server exceeds its limits. (RH2)\n"},
        {"no original size", "300\r\nUse-Compression:YES\r\nContent-Length:3\r\n\r\nabc",
         "Invalid Original-Size of a compressed message body.\n"},
        {"not deflated", "300\r\nUse-Compression:YES\r\nOriginal-Size:5\r\nContent-Length:3\r\n\r\nabc",
         "Could not inflate message body.\n"},
    };
    for (const auto& c : cases) {
        ScriptedPeer peer({c.reply});
        TvncmdRun run = RunTvncmd(PeerCall(peer, {"-c", "CreateProject", "-pro", "$/N"}));
        EXPECT_EQ(run.output, c.output) << c.what;
        EXPECT_EQ(run.status, 255) << c.what;
        // The disconnect request still goes out.
        EXPECT_THAT(peer.Finish().back(), ::testing::StartsWith("199\r\n")) << c.what;
    }
}

TEST(TvncmdScriptedServer, OnlyAFileReplyIsWrittenIntoTheWorkingFile)
{
    const fs::path work = fs::temp_directory_path() / "tvncmd-only-files";
    fs::remove_all(work);
    fs::create_directories(work);
    WriteBytes((work / "a.txt").string(), "mine\r\n");
    ScriptedPeer peer({"205\r\nContent-Length:6\r\n\r\ntheirs"});
    TvncmdRun run = RunTvncmd(PeerCall(
        peer, {"-c", "GetFile", "-pro", "$/P", "-file", "a.txt", "-w", work.string()}));
    EXPECT_EQ(run.output, "Error:  Server response = 205 FileInfo\n");
    EXPECT_EQ(ReadBytes((work / "a.txt").string()), "mine\r\n");
    fs::remove_all(work);
}

TEST(TvncmdHostileServer, StreamedNamesNeverLeaveTheWorkingFolder)
{
    const fs::path root = fs::temp_directory_path() / "tvncmd-hostile";
    fs::remove_all(root);
    const fs::path work = root / "deep/work";
    fs::create_directories(work);
    ScriptedPeer peer({
        FileReply("$/P", "../evil", "escaped\r\n"),
        FileReply("$/P/../..", "up.txt", "escaped\r\n"),
        FileReply("$/Pother", "sibling.txt", "escaped\r\n"),
        FileReply("$/Other", "other.txt", "escaped\r\n"),
        FileReply("$/P", "sub\\x.txt", "escaped\r\n"),
        FileReply("$/P/sub", ".", "escaped\r\n"),
        FileReply("$/p/Sub", "kept.txt", "kept\r\n"),
        FileReply("$/P", "top.txt", "top\r\n"),
        "300\r\n\r\n",
    });
    TvncmdRun run =
        RunTvncmd(PeerCall(peer, {"-c", "GetProject", "-pro", "$/P", "-w", work.string()}));
    EXPECT_EQ(run.status, 0) << run.output;
    const char* refused = "Refused file from server outside the working folder: ";
    for (const char* name : {"$/P/../evil", "$/P/../../up.txt", "$/Pother/sibling.txt",
                             "$/Other/other.txt", "$/P/sub\\x.txt", "$/P/sub/."})
        EXPECT_THAT(run.output, HasSubstr(std::string(refused) + name + "\n"));
    EXPECT_THAT(run.output, HasSubstr("Finished retrieving project files.\n"));

    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            written.push_back(fs::relative(entry.path(), root).string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"deep/work/Sub/kept.txt", "deep/work/top.txt"}));
    fs::remove_all(root);
}

}  // namespace
}  // namespace tvntest
