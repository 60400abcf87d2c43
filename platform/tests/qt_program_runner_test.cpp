#include "platform/qt_program_runner.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/private_temp_folder.h"

namespace {

using platform::ProgramResult;

// Runs the event loop until `done` quits it; the timer only keeps a broken test from hanging.
void RunUntilQuit(QEventLoop& done) {
  QTimer::singleShot(60000, &done, &QEventLoop::quit);
  done.exec();
}

TEST(QtProgramRunner, TheResultArrivesOnTheReceiversThreadFromItsEventLoop) {
  QObject receiver;
  QEventLoop done;
  std::optional<ProgramResult> result;
  std::thread::id thread;
  ASSERT_TRUE(platform::RunProgramFor(&receiver, {"sh", "-c", "exit 3"}, [&](const ProgramResult& r) {
    result = r;
    thread = std::this_thread::get_id();
    done.quit();
  }));
  EXPECT_FALSE(result) << "delivered without the event loop";
  RunUntilQuit(done);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->ending, ProgramResult::Ending::kExited);
  EXPECT_EQ(result->exitCode, 3);
  EXPECT_EQ(thread, std::this_thread::get_id());

  result.reset();
  ASSERT_TRUE(platform::RunProgramFor(&receiver, {"tvn-no-such-program"}, [&](const ProgramResult& r) {
    result = r;
    done.quit();
  }));
  RunUntilQuit(done);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->ending, ProgramResult::Ending::kNotFound);
}

TEST(QtProgramRunner, AReceiverThatIsGoneGetsNothing) {
  const std::string pidFile =
      (std::filesystem::path(platform::TempRoot()) / "first.pid").string();
  bool goneReached = false;
  auto* gone = new QObject;
  ASSERT_TRUE(platform::RunProgramFor(gone, {"sh", "-c", "echo $$ > \"$0\"", pidFile},
                                      [&](const ProgramResult&) { goneReached = true; }));
  delete gone;
  // The second program ends only after the first has been collected, so by the time the second
  // result is delivered the first one has long been posted.
  QObject receiver;
  QEventLoop done;
  bool secondReached = false;
  ASSERT_TRUE(platform::RunProgramFor(
      &receiver,
      {"sh", "-c",
       "until [ -s \"$0\" ]; do sleep 0.01; done; "
       "while kill -0 \"$(cat \"$0\")\" 2>/dev/null; do sleep 0.01; done",
       pidFile},
      [&](const ProgramResult&) {
        secondReached = true;
        done.quit();
      }));
  RunUntilQuit(done);
  EXPECT_TRUE(secondReached);
  EXPECT_FALSE(goneReached);
}

}  // namespace
