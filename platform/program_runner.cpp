#include "program_runner.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

namespace {

ProgramResult NotStarted(const std::string& program, int code) {
  ProgramResult result;
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      result.ending = ProgramResult::Ending::kNotFound;
      result.error = "cannot start " + program + ": program not found";
      break;
    case EACCES:
    case EPERM:
      result.ending = ProgramResult::Ending::kNotExecutable;
      result.error = "cannot start " + program + ": not executable";
      break;
    default:
      result.ending = ProgramResult::Ending::kFailed;
      result.error = "cannot start " + program + ": " + std::strerror(code);
  }
  return result;
}

// Starts argv; 0 and the child in `child`, or the error number of the failed start. The
// vforked child of glibc's posix_spawnp reports a failed exec (not found, not executable) here,
// so the caller learns it at once rather than from an exit status.
int Spawn(const std::vector<std::string>& argv, pid_t* child) {
  if (argv.empty()) return EINVAL;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Our descriptors are opened close-on-exec, but a library's may not be: everything above
  // standard error is closed in the child so that no socket or lock file leaks into the program.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t every;
  sigemptyset(&none);
  sigfillset(&every);
  // The child would otherwise keep the calling thread's blocked signals and our ignored ones
  // (SIGPIPE, say), and a program started that way misbehaves in ways nobody expects.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &every);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  int code = posix_spawnp(child, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return code;
}

ProgramResult WaitFor(const std::string& program, pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno == EINTR) continue;
    ProgramResult result;
    result.error = "cannot wait for " + program + ": " + std::strerror(errno);
    return result;
  }
  ProgramResult result;
  if (WIFSIGNALED(status)) {
    result.ending = ProgramResult::Ending::kKilledBySignal;
    result.signalNumber = WTERMSIG(status);
    result.error = program + " was killed by signal " + std::to_string(result.signalNumber) +
                   " (" + strsignal(result.signalNumber) + ")";
  } else {
    result.ending = ProgramResult::Ending::kExited;
    result.exitCode = WEXITSTATUS(status);
  }
  return result;
}

std::string ProgramName(const std::vector<std::string>& argv) {
  return argv.empty() ? std::string("(no program)") : argv.front();
}

}  // namespace

ProgramResult RunAndWait(const std::vector<std::string>& argv) {
  pid_t child = 0;
  if (int code = Spawn(argv, &child)) return NotStarted(ProgramName(argv), code);
  return WaitFor(argv.front(), child);
}

bool RunOnWorkerThread(std::vector<std::string> argv,
                       std::function<void(const ProgramResult&)> ended, std::string* error) {
  try {
    std::thread([argv = std::move(argv), ended = std::move(ended)] { ended(RunAndWait(argv)); })
        .detach();
  } catch (const std::system_error& failure) {
    if (error) *error = std::string("cannot start a worker thread: ") + failure.what();
    return false;
  }
  return true;
}

bool StartDetached(const std::vector<std::string>& argv, std::string* error) {
  pid_t child = 0;
  if (int code = Spawn(argv, &child)) {
    if (error) *error = NotStarted(ProgramName(argv), code).error;
    return false;
  }
  try {
    std::thread([child] {
      while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // The program runs all the same; without a thread to collect its exit it stays a zombie
    // until this process ends, which costs a process slot and nothing else.
  }
  return true;
}

}  // namespace platform
