#include "test_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tvntest {

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string TestServer::BinDir() {
    const char* dir = std::getenv("TVN_BIN_DIR");
    if (!dir || !*dir) throw std::runtime_error("TVN_BIN_DIR is not set (run the test with ctest)");
    return dir;
}

TestServer::TestServer(std::vector<std::string> extraArgs, std::vector<ReplyScriptFile> scripts) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tvnserver.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_folder = pattern;
    try {
        for (const ReplyScriptFile& script : scripts) {
            std::string path = m_folder + "/reply-script-" + std::to_string(m_scriptArgs.size());
            std::ofstream out(path, std::ios::binary);
            out << script.script;
            if (!out.flush()) throw std::runtime_error("cannot write " + path);
            m_scriptArgs.push_back("--script-reply");
            m_scriptArgs.push_back(std::to_string(script.requestCode) + ":" + path);
        }
        Start(extraArgs, true);
    } catch (...) {
        // No destructor runs for a half-built server: its process and folder go here.
        RemoveAll();
        throw;
    }
}

TestServer::~TestServer() { RemoveAll(); }

void TestServer::RemoveAll() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string TestServer::ErrorOutput() const { return ReadFile(m_folder + "/stderr.txt"); }

void TestServer::Start(const std::vector<std::string>& extraArgs, bool seed) {
    std::vector<std::string> args{BinDir() + "/tvnserver", "--db", DatabasePath(), "--port", "0",
                                  "--log-requests", m_folder + "/requests.jsonl"};
    // The password is left to the server, which prints it on standard error: it never
    // appears on a command line.
    if (seed) args.push_back("--init-demo");
    args.insert(args.end(), m_scriptArgs.begin(), m_scriptArgs.end());
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const std::string errorPath = m_folder + "/stderr.txt";
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Standard error goes to a file: a pipe nobody reads could fill and stall the server.
        int err = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (err >= 0) dup2(err, 2);
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    m_pid = pid;
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    m_port = std::atoi(line.c_str());
    if (m_port <= 0) {
        Stop();
        throw std::runtime_error("tvnserver did not start: " + ErrorOutput());
    }
    if (seed) {
        const std::string marker = "demo password: ";
        std::string errors = ErrorOutput();
        size_t at = errors.find(marker);
        if (at == std::string::npos) throw std::runtime_error("no demo password: " + errors);
        size_t end = errors.find('\n', at);
        m_password = errors.substr(at + marker.size(), end - at - marker.size());
    }
}

int TestServer::Stop() {
    if (m_pid <= 0) return -1;
    kill(m_pid, SIGTERM);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void TestServer::Restart(std::vector<std::string> extraArgs) {
    Stop();
    Start(extraArgs, false);
}

}  // namespace tvntest
