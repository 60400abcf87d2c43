// Starts build/bin/tvnserver for an end-to-end test: a fresh database with the demo content in a
// private temporary folder, a free port on 127.0.0.1, and a stop (SIGTERM, then wait) when the
// object goes. The binary is found through TVN_BIN_DIR, which ctest sets for every test.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace tvntest {

// A reply script for one request code, in the format of `tvnserver --help` (--script-reply).
struct ReplyScriptFile {
    int requestCode = 0;
    std::string script;
};

class TestServer {
public:
    // `extraArgs` are further tvnserver options, such as test controls; each of `scripts` is
    // written into the server's folder and installed with --script-reply.
    explicit TestServer(std::vector<std::string> extraArgs = {},
                        std::vector<ReplyScriptFile> scripts = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int Port() const { return m_port; }
    // The server process, for looking at its resources (/proc/<pid>/status, prlimit).
    pid_t Pid() const { return m_pid; }
    // The demo users' password (alice, bob, carol), chosen at random for each server.
    const std::string& Password() const { return m_password; }
    const std::string& Folder() const { return m_folder; }
    std::string DatabasePath() const { return m_folder + "/server.db"; }
    // Everything the server wrote to standard error so far.
    std::string ErrorOutput() const;
    bool Running() const { return m_pid > 0; }

    // SIGTERM and wait; returns the exit status (-1 when it did not exit normally).
    int Stop();
    // Starts again on the same database file (no new demo content, a new port); the reply
    // scripts are installed again, their answers from the first.
    void Restart(std::vector<std::string> extraArgs = {});

    static std::string BinDir();

private:
    void Start(const std::vector<std::string>& args, bool seed);
    void RemoveAll();

    std::string m_folder;
    std::string m_password;
    std::vector<std::string> m_scriptArgs;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace tvntest
