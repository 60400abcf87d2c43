#pragma once

#include <string>

#include <sys/types.h>

namespace scctest {

// Runs build/bin/scc_host on a script of calls with its standard output in a file, answering the
// plug-in's prompts from `promptScript`.
class HostRun {
 public:
  // `library` empty: the one beside the program.
  HostRun(const std::string& folder, const std::string& script, const std::string& promptScript,
          const std::string& library = std::string());
  ~HostRun();
  HostRun(const HostRun&) = delete;
  HostRun& operator=(const HostRun&) = delete;

  // Replaces the prompt script; the plug-in reads it at its first prompt.
  void WritePrompts(const std::string& promptScript);
  // Waits until the output holds `text` (false after 30 seconds or when the host ended first).
  bool WaitForOutput(const std::string& text);
  // Waits for the end; the exit status (-1 when it did not exit normally).
  int Wait();
  std::string Output() const;
  std::string Errors() const;

 private:
  std::string promptFile_;
  std::string outputFile_;
  std::string errorFile_;
  pid_t pid_ = -1;
};

// The whole run at once: the output (standard error follows it when the host failed).
std::string RunHost(const std::string& folder, const std::string& script,
                    const std::string& promptScript = std::string(),
                    const std::string& library = std::string());

}  // namespace scctest
