// The console client facing a server that misbehaves: the reference server's test controls,
// and a scripted peer for replies no honest server sends.
#include "hostile_server.h"
#include "tvncmd_fixture.h"
#include "wire_codes.h"

#include <gmock/gmock.h>

#include <filesystem>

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
    EXPECT_EQ(Requests(), (std::vector<std::vector<int>>{{wire::Disconnect}}));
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
    EXPECT_EQ(Requests().back(), (std::vector<int>{wire::Login, wire::CheckInFile, wire::Disconnect}));
}

// Answers the first request after the login with `replies`, then ends its sending side.
HostileServer RepliesThenEnd(std::string replies)
{
    return HostileServer([replies = std::move(replies)](const PeerRequest&) {
        return PeerAnswer{replies, PeerEnd::StopSending};
    });
}

std::vector<std::string> Heads(const HostileServer& peer)
{
    std::vector<std::string> heads;
    for (const PeerRequest& request : peer.Requests())
        heads.push_back(request.head);
    return heads;
}

TvncmdCall PeerCall(const HostileServer& peer, std::vector<std::string> args)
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
    HostileServer peer = RepliesThenEnd("409\r\nResponse-To:1\r\nContent-Length:3\r\n\r\nold"
                                        "300\r\nResponse-To:2\r\n\r\n");
    TvncmdRun run = RunTvncmd(PeerCall(peer, {"-c", "CreateProject", "-pro", "$/N", "-eol", "unix"}));
    EXPECT_EQ(run.output, "Project successfully created: $/N\n");
    EXPECT_EQ(run.status, 0);
    peer.Stop();
    EXPECT_EQ(Heads(peer),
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
        HostileServer peer = RepliesThenEnd(c.reply);
        TvncmdRun run = RunTvncmd(PeerCall(peer, {"-c", "CreateProject", "-pro", "$/N"}));
        EXPECT_EQ(run.output, c.output) << c.what;
        EXPECT_EQ(run.status, 255) << c.what;
        // The disconnect request still goes out.
        peer.Stop();
        EXPECT_EQ(peer.Requests().back().code, wire::Disconnect) << c.what;
    }
}

TEST(TvncmdScriptedServer, OnlyAFileReplyIsWrittenIntoTheWorkingFile)
{
    const fs::path work = fs::temp_directory_path() / "tvncmd-only-files";
    fs::remove_all(work);
    fs::create_directories(work);
    WriteBytes((work / "a.txt").string(), "mine\r\n");
    HostileServer peer = RepliesThenEnd("205\r\nContent-Length:6\r\n\r\ntheirs");
    TvncmdRun run = RunTvncmd(PeerCall(
        peer, {"-c", "GetFile", "-pro", "$/P", "-file", "a.txt", "-w", work.string()}));
    EXPECT_EQ(run.output, "Error:  Server response = 205 FileInfo\n");
    EXPECT_EQ(ReadBytes((work / "a.txt").string()), "mine\r\n");
    fs::remove_all(work);
}

}  // namespace
}  // namespace tvntest
