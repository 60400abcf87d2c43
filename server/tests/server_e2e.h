// Shared set-up of the end-to-end tests: a fresh demo server per test and logged-in clients.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "test_server.h"
#include "wire_codes.h"
#include "wire_test_client.h"

namespace tvnserver {

using tvntest::BodyLines;
using tvntest::BodyOf;
using tvntest::HeaderOf;
using tvntest::Headers;
using tvntest::TestServer;
using tvntest::WireTestClient;

class ServerE2E : public ::testing::Test {
protected:
    // Test controls and options for the server of this test.
    virtual std::vector<std::string> ServerArgs() const { return {}; }

    // Reply scripts (--script-reply) for the server of this test.
    virtual std::vector<tvntest::ReplyScriptFile> ReplyScripts() const { return {}; }

    void SetUp() override { m_server = std::make_unique<TestServer>(ServerArgs(), ReplyScripts()); }

    TestServer& Server() { return *m_server; }

    std::unique_ptr<WireTestClient> Connect() {
        return std::make_unique<WireTestClient>(m_server->Port());
    }

    std::unique_ptr<WireTestClient> LoggedIn(const std::string& user = "alice",
                                             const std::string& database = "Main") {
        auto client = Connect();
        auto reply = client->Login(user, m_server->Password(), database);
        EXPECT_TRUE(reply && reply->code == 300) << "login of " << user << " failed";
        return client;
    }

private:
    std::unique_ptr<TestServer> m_server;
};

}  // namespace tvnserver
