#include "tvncmd_runner.h"

#include "test_server.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

namespace tvntest {

TvncmdRun RunTvncmd(const TvncmdCall& call)
{
    std::vector<std::string> argv_text{TestServer::BinDir() + "/tvncmd"};
    argv_text.insert(argv_text.end(), call.args.begin(), call.args.end());
    std::vector<char*> argv;
    for (std::string& arg : argv_text)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const bool terminal = !call.typed_password.empty();
    int in[2], out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    if (terminal ? openpty(&in[1], &in[0], nullptr, nullptr, nullptr) != 0 : pipe(in) != 0)
        throw std::runtime_error("no standard input for the program");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        for (const std::string& name : call.unset)
            unsetenv(name.c_str());
        for (const auto& [name, value] : call.env)
            setenv(name.c_str(), value.c_str(), 1);
        if (!call.folder.empty() && chdir(call.folder.c_str()) != 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (call.started)
        call.started(pid);
    // The input is small; writing it all before reading cannot fill the pipe.
    signal(SIGPIPE, SIG_IGN);
    if (!call.input.empty() && write(in[1], call.input.data(), call.input.size()) < 0) {
        // The program ended before reading its input; its output says why.
    }
    if (!terminal)
        close(in[1]);
    TvncmdRun run;
    bool typed = false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(n));
        // Typed only once asked: the prompt discards what came before it.
        if (terminal && !typed && run.output.ends_with("Password: ")) {
            typed = write(in[1], call.typed_password.data(), call.typed_password.size()) > 0;
        }
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (terminal) {
        fcntl(in[1], F_SETFL, O_NONBLOCK);
        for (ssize_t n; (n = read(in[1], buffer, sizeof buffer)) > 0;)
            run.echoed.append(buffer, static_cast<std::size_t>(n));
        close(in[1]);
    }
    return run;
}

std::vector<std::vector<int>> LoggedRequestCodes(const std::string& requestLog)
{
    std::ifstream in(requestLog);
    std::map<int, std::vector<int>> byConnection;
    const std::string entry = "{\"connection\":";
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t at = line.find(entry);
        int connection = 0;
        int code = 0;
        if (at != std::string::npos &&
            std::sscanf(line.c_str() + at, "{\"connection\":%d,\"code\":%d", &connection, &code) == 2)
            byConnection[connection].push_back(code);
    }
    std::vector<std::vector<int>> codes;
    for (auto& [connection, list] : byConnection)
        codes.push_back(std::move(list));
    return codes;
}

}  // namespace tvntest
