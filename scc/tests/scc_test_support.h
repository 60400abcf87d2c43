#pragma once

#include <string>
#include <vector>

namespace tvntest {
class TestServer;
}

namespace scctest {

// Remembers alice's connection to `server` with her password as the client keeps it (protected,
// "Remember Password" on): the plug-in then logs in without asking, and the password appears in
// no script and no output.
void RememberLogin(const tvntest::TestServer& server);

// "127.0.0.1:<port>:Main", the aux path an environment keeps for the server.
std::string AuxPathOf(const tvntest::TestServer& server);

std::string ReadFile(const std::string& path);

// The lines of `text` that contain `part`, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part);

// Settings, stored passwords and state files of this test only, below `folder` (for this process
// and the hosts it starts): the tests of one program share their private home otherwise.
void UsePrivateSettings(const std::string& folder);

}  // namespace scctest
