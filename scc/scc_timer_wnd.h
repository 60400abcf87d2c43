#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace scc {

class CSccApp;

// The plug-in's two periodic jobs on a thread of their own: timer 1 refreshes the file lists of
// the open projects ("Update File List", every "Update Minutes"), timer 2 sends the keep-alive
// ("Send KeepAlive", every "KeepAlive Update Minutes"). Each job runs under the global lock, so
// it never runs inside a command of another thread, and only while the session is connected.
class CSccTimerWnd {
 public:
  enum TimerId { kFileListTimer = 1, kKeepAliveTimer = 2 };

  explicit CSccTimerWnd(CSccApp& app);
  // Stops the thread; a job waiting for the lock gives up.
  ~CSccTimerWnd();
  CSccTimerWnd(const CSccTimerWnd&) = delete;
  CSccTimerWnd& operator=(const CSccTimerWnd&) = delete;

  // Starts the timers the settings switch on, with their periods taken now.
  void Start();
  // One due timer's job (the thread calls it; tests call it directly).
  void OnTimer(TimerId id);

  // A period of less than a minute would keep the server busy for nothing: stored values below
  // one minute count as one.
  static std::chrono::minutes Period(int storedMinutes);

 private:
  using Clock = std::chrono::steady_clock;
  struct Timer {
    bool running = false;
    std::chrono::minutes period{1};
    Clock::time_point due;
  };

  void Stop();
  void Loop();

  CSccApp& app_;
  std::mutex lock_;
  std::condition_variable changed_;
  bool stopping_ = false;
  Timer fileList_;
  Timer keepAlive_;
  std::thread thread_;
};

}  // namespace scc
