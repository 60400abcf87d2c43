#include "scc_host_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "test_server.h"

namespace scctest {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

HostRun::HostRun(const std::string& folder, const std::string& script,
                 const std::string& promptScript, const std::string& library) {
  static int runs = 0;
  const std::string base = folder + "/host" + std::to_string(++runs);
  WriteAll(base + ".script", script);
  outputFile_ = base + ".out";
  errorFile_ = base + ".err";
  promptFile_ = base + ".prompts";
  WritePrompts(promptScript);
  const std::string program = tvntest::TestServer::BinDir() + "/scc_host";
  const std::string scriptFile = base + ".script";
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    const int out = open(outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(126);
    dup2(out, 1);
    dup2(err, 2);
    // Always scripted: a prompt nobody expected is answered with Cancel and reported, instead of
    // waiting for a person.
    setenv("TVNSCC_PROMPT_SCRIPT", promptFile_.c_str(), 1);
    if (library.empty())
      execl(program.c_str(), program.c_str(), scriptFile.c_str(), static_cast<char*>(nullptr));
    else
      execl(program.c_str(), program.c_str(), "--library", library.c_str(), scriptFile.c_str(),
            static_cast<char*>(nullptr));
    _exit(127);
  }
}

void HostRun::WritePrompts(const std::string& promptScript) { WriteAll(promptFile_, promptScript); }

HostRun::~HostRun() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
}

bool HostRun::WaitForOutput(const std::string& text) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    if (Output().find(text) != std::string::npos) return true;
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return Output().find(text) != std::string::npos;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

int HostRun::Wait() {
  if (pid_ <= 0) return 0;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string HostRun::Output() const { return ReadAll(outputFile_); }
std::string HostRun::Errors() const { return ReadAll(errorFile_); }

std::string RunHost(const std::string& folder, const std::string& script,
                    const std::string& promptScript, const std::string& library) {
  HostRun run(folder, script, promptScript, library);
  const int status = run.Wait();
  std::string output = run.Output();
  if (status != 0) output += "\n[exit " + std::to_string(status) + "]\n" + run.Errors();
  return output;
}

}  // namespace scctest
