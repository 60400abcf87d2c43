#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// How a program ended, or why it never ran.
struct ProgramResult {
  enum class Ending {
    kExited,          // exitCode holds its exit status
    kKilledBySignal,  // signalNumber holds the signal
    kNotFound,        // no such program (in PATH, when the name has no '/')
    kNotExecutable,   // found, but we may not execute it
    kFailed,          // could not be started or waited for for another reason; see error
  };
  Ending ending = Ending::kFailed;
  int exitCode = 0;
  int signalNumber = 0;
  // Empty when the program exited; otherwise what went wrong, naming the program.
  std::string error;

  bool Ran() const { return ending == Ending::kExited || ending == Ending::kKilledBySignal; }
};

// Programs are started from an argument vector, never through a shell: argv[0] is the program
// (looked up in PATH when it contains no '/') and every element reaches it as one argument,
// exactly as given. The program shares our standard input, output and error and the
// environment, and inherits no other descriptor of ours, no blocked signals and no ignored
// ones.

// Starts the program and waits for it on the calling thread.
ProgramResult RunAndWait(const std::vector<std::string>& argv);

// Starts the program and waits for it on a new worker thread, which then calls `ended` with
// the result. False, with nothing started, when the thread cannot be created.
bool RunOnWorkerThread(std::vector<std::string> argv,
                       std::function<void(const ProgramResult&)> ended,
                       std::string* error = nullptr);

// Starts the program and does not wait for it; a detached thread collects its exit so that it
// leaves no zombie. False when it cannot be started (error says why).
bool StartDetached(const std::vector<std::string>& argv, std::string* error = nullptr);

}  // namespace platform
