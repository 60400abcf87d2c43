// The opening Challenge, the login and its failures, and what is allowed before a login.
#include <fstream>
#include <iterator>

#include "server_e2e.h"

namespace tvnserver {
namespace {

class Handshake : public ServerE2E {};

TEST_F(Handshake, ChallengeListsDatabasesWithAliases) {
    auto client = Connect();
    const WireMessage& challenge = client->Challenge();
    EXPECT_EQ(challenge.code, wire::Challenge);
    EXPECT_EQ(HeaderOf(challenge, "Protocol-Version"), "2.0");
    EXPECT_EQ(HeaderOf(challenge, "Database Aliases"), "main,sandbox");
    EXPECT_EQ(BodyOf(challenge), "Main\r\nTest\r\n\r\n");
    EXPECT_EQ(challenge.GetHeader("Response-To"), nullptr);
}

TEST_F(Handshake, LoginAnswersWithCapabilitiesAndPairsTheReply) {
    auto client = Connect();
    auto reply = client->Login("ALICE", Server().Password());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, wire::Success);
    EXPECT_EQ(HeaderOf(*reply, "Response-To"), "0");
    EXPECT_NE(reply->GetHeader("Extended-Build"), nullptr);
    EXPECT_NE(reply->GetHeader("Support-Pin-Status"), nullptr);
    // The database by its alias, for the console client's alias option.
    auto other = Connect();
    EXPECT_EQ(other->Login("alice", Server().Password(), "sandbox")->code, wire::Success);
}

TEST_F(Handshake, EachLoginFailureIsAnsweredThenTheConnectionCloses) {
    struct Case {
        const char* what;
        Headers headers;
        int code;
    } cases[] = {
        {"wrong password",
         {{"Protocol-Version", "2.0"},
          {"Database", "Main"},
          {"Username", "alice"},
          {"Password", "not-it"}},
         wire::AuthorizationFailed},
        {"unknown user",
         {{"Protocol-Version", "2.0"},
          {"Database", "Main"},
          {"Username", "mallory"},
          {"Password", "x"}},
         wire::AuthorizationFailed},
        {"old protocol",
         {{"Protocol-Version", "1.0"},
          {"Database", "Main"},
          {"Username", "alice"},
          {"Password", "x"}},
         wire::InvalidProtocolVersion},
        {"unknown database",
         {{"Protocol-Version", "2.0"},
          {"Database", "Nowhere"},
          {"Username", "alice"},
          {"Password", "x"}},
         wire::FailedDatabaseOpen},
    };
    for (const Case& c : cases) {
        auto client = Connect();
        auto reply = client->Call(wire::Login, c.headers);
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->code, c.code) << c.what;
        EXPECT_EQ(HeaderOf(*reply, "Response-To"), "0") << c.what;
        EXPECT_TRUE(client->PeerClosed()) << c.what;
    }
}

TEST_F(Handshake, UserWithoutAccessToTheDatabaseGets411) {
    auto client = Connect();
    auto reply = client->Login("bob", Server().Password(), "Test");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, wire::UnathorizedUser);
    EXPECT_TRUE(client->PeerClosed());
}

TEST_F(Handshake, BeforeLoginOnlyLoginAndDisconnectAreUnderstood) {
    auto client = Connect();
    auto reply = client->Call(wire::GetProjectTree, {{"Project", "$/"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, wire::UnrecognizedMessage);
    // The session goes on: a login still works afterwards.
    EXPECT_EQ(client->Login("alice", Server().Password())->code, wire::Success);
}

TEST_F(Handshake, DisconnectIsNotAnsweredAndCloses) {
    auto client = LoggedIn();
    client->Send(wire::Disconnect, {{"Content-Length", "0"}});
    EXPECT_TRUE(client->PeerClosed());
}

TEST_F(Handshake, ReplyCarriesResponseToExactlyWhenRequestHadMessageId) {
    auto client = LoggedIn();
    client->Send(wire::KeepAlive, {}, {}, false, /*withId=*/false);
    auto plain = client->Read();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->code, wire::Success);
    EXPECT_EQ(plain->GetHeader("Response-To"), nullptr);
    auto paired = client->Call(wire::KeepAlive, {});
    EXPECT_EQ(HeaderOf(*paired, "Response-To"), std::to_string(client->LastMessageId()));
}

TEST_F(Handshake, UnknownRequestCodeGets407) {
    auto client = LoggedIn();
    // Inside the request range, but no request of the protocol.
    constexpr int kUnassignedRequestCode = 150;
    auto reply = client->Call(kUnassignedRequestCode, {{"Project", "$/"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, wire::UnrecognizedMessage);
}

TEST_F(Handshake, RequestLogHasEveryRequestButNoPassword) {
    auto client = LoggedIn();
    ASSERT_EQ(client->Call(wire::ChangePassword, {{"Password", "brand new secret"}})->code,
              wire::Success);
    ASSERT_EQ(client
                  ->Call(wire::GetMyOpenBugs, {{"Bug-Tracking-Username", "alice"},
                                               {"Bug-Tracking-Password", Server().Password()}})
                  ->code,
              wire::BugList);
    // A name the server does not read as a password is still kept out of the log.
    ASSERT_EQ(client->Call(wire::KeepAlive, {{"password", "lower-case secret"}})->code,
              wire::Success);
    std::ifstream file(Server().Folder() + "/requests.jsonl", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(file)), {});
    // Found or not, nothing of the log is printed: it is checked for secrets.
    EXPECT_TRUE(log.find("\"code\":100") != std::string::npos);
    EXPECT_TRUE(log.find("[\"Username\",\"alice\"]") != std::string::npos);
    EXPECT_TRUE(log.find("[\"Password\",null]") != std::string::npos);
    EXPECT_TRUE(log.find("[\"Bug-Tracking-Password\",null]") != std::string::npos);
    EXPECT_TRUE(log.find(Server().Password()) == std::string::npos);
    EXPECT_TRUE(log.find("brand new secret") == std::string::npos);
    EXPECT_TRUE(log.find("lower-case secret") == std::string::npos);
}

}  // namespace
}  // namespace tvnserver
