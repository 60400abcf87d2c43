#include "platform/program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/private_temp_folder.h"
#include "platform/tests/fake_program.h"

namespace {

namespace fs = std::filesystem;
using platform::ProgramResult;
using platform::RunAndWait;
using Ending = ProgramResult::Ending;

std::string Scratch(const std::string& name) {
  fs::path folder = fs::path(platform::TempRoot()) / "runner";
  fs::create_directories(folder);
  return (folder / name).string();
}

TEST(ProgramRunner, ReportsHowTheProgramEndedOrWhyItDidNot) {
  const std::string notExecutable = Scratch("no-exec-bit");
  WriteScript(notExecutable, "exit 0");
  chmod(notExecutable.c_str(), 0644);
  // While we ignore SIGPIPE, the program must not.
  auto previous = signal(SIGPIPE, SIG_IGN);
  struct Case {
    const char* why;
    std::vector<std::string> argv;
    Ending ending;
    int number;  // exit code or signal
  } cases[] = {
      {"success", {"/bin/sh", "-c", "exit 0"}, Ending::kExited, 0},
      {"an exit code", {"sh", "-c", "exit 3"}, Ending::kExited, 3},
      {"a signal", {"sh", "-c", "kill -TERM $$"}, Ending::kKilledBySignal, SIGTERM},
      {"a signal we ignore", {"sh", "-c", "kill -PIPE $$; exit 0"}, Ending::kKilledBySignal, SIGPIPE},
      {"a name not in PATH", {"tvn-no-such-program", "x"}, Ending::kNotFound, 0},
      {"a missing path", {Scratch("missing/program")}, Ending::kNotFound, 0},
      {"no execute permission", {notExecutable}, Ending::kNotExecutable, 0},
      {"no program at all", {}, Ending::kFailed, 0},
  };
  for (const Case& c : cases) {
    ProgramResult result = RunAndWait(c.argv);
    EXPECT_EQ(result.ending, c.ending) << c.why << ": " << result.error;
    if (c.ending == Ending::kExited) {
      EXPECT_EQ(result.exitCode, c.number) << c.why;
      EXPECT_EQ(result.error, "") << c.why;
    } else if (c.ending == Ending::kKilledBySignal) {
      EXPECT_EQ(result.signalNumber, c.number) << c.why;
      EXPECT_NE(result.error.find("signal " + std::to_string(c.number)), std::string::npos) << c.why;
    } else if (!c.argv.empty()) {
      EXPECT_FALSE(result.Ran()) << c.why;
      EXPECT_NE(result.error.find(c.argv[0]), std::string::npos) << c.why << ": " << result.error;
    }
  }
  signal(SIGPIPE, previous);
}

TEST(ProgramRunner, EveryArgumentArrivesLiterally) {
  const std::string program = Scratch("record args");
  const std::string record = Scratch("args");
  const std::string trap = Scratch("pwned");
  WriteScript(program, "out=$1; shift; printf '%s\\0' \"$@\" > \"$out\"");
  const std::vector<std::string> arguments = {
      "with space", "\"double\" 'single'", "$(touch " + trap + ")", "`touch " + trap + "`",
      "; touch " + trap, "*", "", "line\nbreak", "back\\slash"};
  std::vector<std::string> argv = {program, record};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ProgramResult result = RunAndWait(argv);
  ASSERT_EQ(result.ending, Ending::kExited) << result.error;
  EXPECT_EQ(ReadNulSeparated(record), arguments);
  EXPECT_FALSE(fs::exists(trap));
}

TEST(ProgramRunner, TheProgramInheritsNoDescriptorBeyondTheStandardStreams) {
  const int leaked = 57;
  int fd = open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
  ASSERT_GE(fd, 0);
  ASSERT_EQ(dup2(fd, leaked), leaked);
  close(fd);
  auto hasDescriptor = [](int number) {
    return RunAndWait({"sh", "-c", "test -e /proc/self/fd/$0", std::to_string(number)}).exitCode == 0;
  };
  EXPECT_TRUE(hasDescriptor(STDERR_FILENO));
  EXPECT_FALSE(hasDescriptor(leaked));
  close(leaked);
}

TEST(ProgramRunner, AWorkerThreadWaitsAndHandsOverTheResult) {
  // Shared, since the worker may still be inside set_value when get() returns.
  auto ended = std::make_shared<std::promise<std::pair<ProgramResult, std::thread::id>>>();
  auto arrived = ended->get_future();
  ASSERT_TRUE(platform::RunOnWorkerThread({"sh", "-c", "exit 3"}, [ended](const ProgramResult& r) {
    ended->set_value({r, std::this_thread::get_id()});
  }));
  auto [result, thread] = arrived.get();
  EXPECT_EQ(result.ending, Ending::kExited);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_NE(thread, std::this_thread::get_id());
}

}  // namespace
