// Malformed, oversized and truncated requests close only their own connection: the server
// keeps running, other connections go on and committed data stays.
#include "server_e2e.h"

namespace tvnserver {
namespace {

class BadInput : public ServerE2E {};

TEST_F(BadInput, BrokenFramesCloseOnlyThatConnection) {
    auto bystander = LoggedIn("bob");
    ASSERT_EQ(
        bystander->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", "kept.txt"}}, "kept")->code,
        wire::FileAdded);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"code line too long", "1234567890123\r\n\r\n"},
        {"head line over the buffer", "102\r\nProject:" + std::string(3000, 'a') + "\r\n\r\n"},
        {"negative length", "104\r\nProject:$/Docs\r\nFile:a\r\nContent-Length:-5\r\n\r\n"},
        {"length not a number", "104\r\nProject:$/Docs\r\nFile:a\r\nContent-Length:12x\r\n\r\n"},
        {"length beyond the limit",
         "104\r\nProject:$/Docs\r\nFile:a\r\nContent-Length:99999999999\r\n\r\n"},
        {"body that does not inflate",
         "104\r\nProject:$/Docs\r\nFile:a\r\nOriginal-Size:10\r\nContent-Length:4\r\n\r\nabcd"},
    };
    for (const Case& c : cases) {
        auto client = LoggedIn();
        client->SendRaw(c.bytes);
        EXPECT_EQ(client->Read(), nullptr) << c.what;
        EXPECT_EQ(bystander->Call(wire::KeepAlive, {})->code, wire::Success) << c.what;
    }
    // Endless header lines are cut off as well.
    auto flood = LoggedIn();
    std::string head = "102\r\n";
    for (int i = 0; i < 2000; ++i) head += "X:y\r\n";
    flood->SendRaw(head);
    EXPECT_EQ(flood->Read(), nullptr);

    auto list = bystander->Call(wire::GetFileList, {{"Project", "$/Docs"}});
    EXPECT_NE(BodyOf(*list).find("kept.txt"), std::string::npos);
    EXPECT_EQ(BodyOf(*list).find("\r\na\r\n"), std::string::npos);
}

TEST_F(BadInput, TruncatedUploadAddsNothingAndDataSurvivesARestart) {
    {
        auto client = LoggedIn();
        client->SendRaw("104\r\nProject:$/Docs\r\nFile:cut.txt\r\nContent-Length:100\r\n\r\nonly");
    }  // the client goes away mid-body
    auto client = LoggedIn();
    ASSERT_EQ(
        client->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", "whole.txt"}}, "all")->code,
        wire::FileAdded);
    client.reset();
    EXPECT_EQ(Server().Stop(), 0);
    Server().Restart();
    auto again = LoggedIn();
    std::string body = BodyOf(*again->Call(wire::GetFileList, {{"Project", "$/Docs"}}));
    EXPECT_NE(body.find("whole.txt"), std::string::npos);
    EXPECT_EQ(body.find("cut.txt"), std::string::npos);
}

TEST_F(BadInput, BareLineFeedsAndOddHeadersAreTolerated) {
    auto client = LoggedIn();
    // A line without a colon is a header with an empty name; the request still works.
    client->SendRaw("123\r\nno colon here\r\nMessage-ID:77\r\n\r\n");
    auto reply = client->Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, wire::Success);
    EXPECT_EQ(HeaderOf(*reply, "Response-To"), "77");
    // Path tricks name no project.
    EXPECT_EQ(client->Call(wire::GetFileList, {{"Project", "$/../etc"}})->code,
              wire::NoSuchFileOrProject);
    EXPECT_EQ(client->Call(wire::AddFile, {{"Project", "$/Docs"}, {"File", "../x"}}, "x")->code,
              wire::OperationFailed);
}

}  // namespace
}  // namespace tvnserver
