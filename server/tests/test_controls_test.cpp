// The test controls that the clients' tests use to provoke unusual replies.
#include "server_e2e.h"

namespace tvnserver {
namespace {

using namespace std::string_literals;

class ForcedReplies : public ServerE2E {
    std::vector<std::string> ServerArgs() const override {
        return {"--force-reply", "102:401:2", "--force-reply", "105:406:$/Website/index.html"};
    }
};

TEST_F(ForcedReplies, CountedAndPathBoundForcingsApplyWhereTheySay) {
    auto client = LoggedIn();
    EXPECT_EQ(client->Call(wire::GetFileList, {{"Project", "$/Docs"}})->code,
              wire::NoSuchFileOrProject);
    EXPECT_EQ(client->Call(wire::GetFileList, {{"Project", "$/Docs"}})->code,
              wire::NoSuchFileOrProject);
    EXPECT_EQ(client->Call(wire::GetFileList, {{"Project", "$/Docs"}})->code, wire::FileList);
    auto forced = client->Call(
        wire::GetFile,
        {{"Project", "$//Website"}, {"File", "index.html"}, {"Client-Cookie", "Fetch Files"}});
    EXPECT_EQ(forced->code, wire::InvalidVersion);
    EXPECT_EQ(HeaderOf(*forced, "Client-Cookie"), "Fetch Files");
    EXPECT_EQ(client->Call(wire::GetFile, {{"Project", "$/Website"}, {"File", "style.css"}})->code,
              wire::File);
}

class CutBody : public ServerE2E {
    std::vector<std::string> ServerArgs() const override {
        return {"--close-after-body", "105:5"};
    }
};

TEST_F(CutBody, ConnectionClosesInsideTheBody) {
    auto client = LoggedIn();
    EXPECT_EQ(client->Call(wire::GetFile, {{"Project", "$/Website"}, {"File", "index.html"}}),
              nullptr);
    EXPECT_EQ(client->LastError(), "connection closed");
}

class ByteByByte : public ServerE2E {
    std::vector<std::string> ServerArgs() const override { return {"--byte-by-byte"}; }
};

TEST_F(ByteByByte, RepliesArriveWhole) {
    auto client = LoggedIn();
    auto replies =
        client->Sequence(wire::GetProject, {{"Project", "$/Website"}, {"Recursive", ""}});
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies.back()->code, wire::Success);
}

class NoCapabilities : public ServerE2E {
    std::vector<std::string> ServerArgs() const override { return {"--capabilities", "none"}; }
};

TEST_F(NoCapabilities, LoginWithoutCapabilitiesAndHistoryWithoutLabelComments) {
    auto client = Connect();
    auto login = client->Login("alice", Server().Password());
    ASSERT_EQ(login->code, wire::Success);
    EXPECT_EQ(login->GetHeader("Extended-Build"), nullptr);
    EXPECT_EQ(login->GetHeader("Support-Pin-Status"), nullptr);
    EXPECT_EQ(login->GetHeader("Support-Bug-Tracking"), nullptr);
    auto history =
        client->Call(wire::GetFileHistory, {{"Project", "$/Website"}, {"File", "style.css"}});
    EXPECT_EQ(BodyLines(*history).size(), 6u);
}

// Hostile replies for the clients' tests: a traversal name with a CR, raw body bytes with a NUL,
// a file lock nobody asked for, then the real server again.
class ScriptedReplies : public ServerE2E {
    std::vector<tvntest::ReplyScriptFile> ReplyScripts() const override {
        return {{wire::GetFile,
                 "# first a file that names a place outside\n"
                 "ANSWER once\n"
                 "REPLY 203 6\n"
                 "File:../../x\r\n"
                 "Version:3\n"
                 "\n"
                 "a\0b\r\nc\n"
                 "ANSWER once\n"
                 "REPLY 304\n"
                 "File:other.txt\n"
                 "\n"s},
                {wire::GetProject,
                 "ANSWER once\n"
                 "REPLY 203\n"
                 "File:one.txt\n"
                 "\n"
                 "REPLY 300\n"
                 "\n"},
                {wire::GetFileList,
                 "ANSWER always close\n"
                 "REPLY 202\n"
                 "Content-Length:100\n"
                 "\n"}};
    }
};

TEST_F(ScriptedReplies, AnswersGoOutAsWrittenInOrderThenTheServerAnswers) {
    auto client = LoggedIn();
    const Headers get{
        {"Project", "$/Website"}, {"File", "index.html"}, {"Client-Cookie", "Fetch Files"}};
    auto hostile = client->Call(wire::GetFile, get);
    ASSERT_TRUE(hostile) << client->LastError();
    EXPECT_EQ(hostile->code, wire::File);
    EXPECT_EQ(HeaderOf(*hostile, "File"), "../../x\r");
    EXPECT_EQ(HeaderOf(*hostile, "Version"), "3");
    EXPECT_EQ(BodyOf(*hostile), std::string("a\0b\r\nc", 6));
    EXPECT_EQ(HeaderOf(*hostile, "Client-Cookie"), "Fetch Files");
    EXPECT_EQ(HeaderOf(*hostile, "Response-To"), std::to_string(client->LastMessageId()));

    auto unasked = client->Call(wire::GetFile, get);
    EXPECT_EQ(unasked->code, wire::FileLocked);
    EXPECT_EQ(HeaderOf(*unasked, "File"), "other.txt");
    EXPECT_EQ(client->Call(wire::GetFile, get)->code, wire::File);
    EXPECT_EQ(HeaderOf(*client->Call(wire::GetFile, get), "File"), "index.html");

    auto sequence = client->Sequence(wire::GetProject, {{"Project", "$/Website"}});
    ASSERT_EQ(sequence.size(), 2u);
    EXPECT_EQ(HeaderOf(*sequence[0], "File"), "one.txt");
    EXPECT_EQ(sequence[1]->code, wire::Success);
    auto real = client->Sequence(wire::GetProject, {{"Project", "$/Website"}});
    ASSERT_GE(real.size(), 2u);
    EXPECT_NE(HeaderOf(*real[0], "File"), "one.txt");
}

TEST_F(ScriptedReplies, AlwaysAnswersEveryRequestAndALyingLengthIsSentAsIs) {
    for (int i = 0; i < 2; ++i) {
        auto client = LoggedIn();
        // The promised 100 bytes never come: the connection is closed after the head.
        EXPECT_EQ(client->Call(wire::GetFileList, {{"Project", "$/Docs"}}), nullptr);
        EXPECT_EQ(client->LastError(), "connection closed");
    }
}

struct ChallengeCase {
    const char* version;
    int code;
    const char* header;  // null: no "Protocol-Version"
};

class ChallengeVersions : public ServerE2E,
                          public ::testing::WithParamInterface<ChallengeCase> {
    std::vector<std::string> ServerArgs() const override {
        return {"--challenge-version", GetParam().version};
    }
};

TEST_P(ChallengeVersions, ChallengeCarriesTheChosenVersion) {
    auto client = Connect();
    EXPECT_EQ(client->Challenge().code, GetParam().code);
    const std::string* header = client->Challenge().GetHeader("Protocol-Version");
    if (GetParam().header) {
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(*header, GetParam().header);
    } else {
        EXPECT_EQ(header, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(All, ChallengeVersions,
                         ::testing::Values(ChallengeCase{"1.0", wire::Challenge, "1.0"},
                                           ChallengeCase{"missing", wire::Challenge, nullptr},
                                           ChallengeCase{"250", wire::SecureChallenge, "2.0"}));

}  // namespace
}  // namespace tvnserver
