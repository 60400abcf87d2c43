#include "scc_timer_wnd.h"

#include <algorithm>

#include "scc_app.h"
#include "scc_session.h"

namespace scc {

CSccTimerWnd::CSccTimerWnd(CSccApp& app) : app_(app) {}

CSccTimerWnd::~CSccTimerWnd() { Stop(); }

std::chrono::minutes CSccTimerWnd::Period(int storedMinutes) {
  return std::chrono::minutes(std::max(storedMinutes, 1));
}

void CSccTimerWnd::Start() {
  const auto& settings = app_.settings;
  std::lock_guard<std::mutex> guard(lock_);
  const auto now = Clock::now();
  fileList_.running = settings.updateFileList;
  fileList_.period = Period(settings.updateMinutes);
  fileList_.due = now + fileList_.period;
  keepAlive_.running = settings.sendKeepAlive;
  keepAlive_.period = Period(settings.keepAliveUpdateMinutes);
  keepAlive_.due = now + keepAlive_.period;
  stopping_ = false;
  if (!thread_.joinable() && (fileList_.running || keepAlive_.running))
    thread_ = std::thread([this] { Loop(); });
  changed_.notify_all();
}

void CSccTimerWnd::Stop() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
    fileList_.running = keepAlive_.running = false;
  }
  changed_.notify_all();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void CSccTimerWnd::Loop() {
  std::unique_lock<std::mutex> guard(lock_);
  while (!stopping_) {
    Clock::time_point next = Clock::time_point::max();
    if (fileList_.running) next = std::min(next, fileList_.due);
    if (keepAlive_.running) next = std::min(next, keepAlive_.due);
    if (next == Clock::time_point::max()) {
      changed_.wait(guard);
      continue;
    }
    if (changed_.wait_until(guard, next) != std::cv_status::timeout) continue;
    for (auto [timer, id] : {std::pair{&fileList_, kFileListTimer},
                             std::pair{&keepAlive_, kKeepAliveTimer}}) {
      if (!timer->running || Clock::now() < timer->due) continue;
      timer->due = Clock::now() + timer->period;
      guard.unlock();
      OnTimer(id);
      guard.lock();
      if (stopping_) break;
    }
  }
}

void CSccTimerWnd::OnTimer(TimerId id) {
  // The session may be disconnecting and waiting for this thread to end while it holds the
  // lock: waiting for the lock in steps lets the job give up instead of deadlocking.
  std::unique_lock<std::recursive_timed_mutex> global(app_.GlobalLock(), std::defer_lock);
  for (;;) {
    if (global.try_lock_for(std::chrono::milliseconds(100))) break;
    std::lock_guard<std::mutex> guard(lock_);
    if (stopping_ && thread_.get_id() == std::this_thread::get_id()) return;
  }
  CSccSession& session = app_.Session();
  if (!session.IsConnected()) return;
  if (id == kFileListTimer) {
    for (CSccContext* context : session.OpenProjects())
      session.GetFileList(context, context->project);
  } else {
    session.SendKeepAlive();
  }
}

}  // namespace scc
