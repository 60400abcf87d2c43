#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class QApplication;

namespace scc {

// Where the plug-in's windows live. A host with a Qt application of its own gets them on that
// application's thread; a host without one (most environments, and scc_host) gets a Qt thread
// of the plug-in, started at the first window and stopped when the environment lets go of its
// last context. Callers
// on any thread hand their work over and wait for it.
class SccUi {
 public:
  SccUi() = default;
  ~SccUi();
  SccUi(const SccUi&) = delete;
  SccUi& operator=(const SccUi&) = delete;

  // Runs `work` on the thread of the Qt application and returns when it is done.
  void Run(const std::function<void()>& work);

  // Message box and question, through the installed prompts, on that thread.
  int Message(const std::string& text, unsigned flags);

  // Ends the plug-in's own Qt thread, if it runs; the next window starts it again. It must end
  // before the process exits: Qt's own statics are gone by the time ours are destroyed.
  void Stop();

 private:
  void StartOwnThread();

  std::mutex startLock_;  // starting and stopping the thread
  std::mutex readyLock_;  // the thread's application becoming known
  std::condition_variable started_;
  std::thread thread_;
  QApplication* ownApplication_ = nullptr;
};

}  // namespace scc
