#include "scc_ui.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include "platform/prompts.h"

namespace scc {

SccUi::~SccUi() { Stop(); }

void SccUi::Stop() {
  std::lock_guard<std::mutex> guard(startLock_);
  if (!thread_.joinable()) return;
  QMetaObject::invokeMethod(ownApplication_, [] { QCoreApplication::quit(); },
                            Qt::QueuedConnection);
  thread_.join();
  ownApplication_ = nullptr;
}

void SccUi::StartOwnThread() {
  std::lock_guard<std::mutex> guard(startLock_);
  if (thread_.joinable()) return;
  thread_ = std::thread([this] {
    static int argc = 1;
    static char name[] = "tvnscc";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    // The plug-in's windows close with their dialogs; the thread ends only at unload.
    application.setQuitOnLastWindowClosed(false);
    {
      std::lock_guard<std::mutex> ready(readyLock_);
      ownApplication_ = &application;
    }
    started_.notify_all();
    application.exec();
  });
  std::unique_lock<std::mutex> ready(readyLock_);
  started_.wait(ready, [this] { return ownApplication_ != nullptr; });
}

void SccUi::Run(const std::function<void()>& work) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) {
    StartOwnThread();
    application = ownApplication_;
  }
  if (QThread::currentThread() == application->thread()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(application, work, Qt::BlockingQueuedConnection);
}

int SccUi::Message(const std::string& text, unsigned flags) {
  int answer = ui::IdCancel;
  Run([&] { answer = ui::CurrentPrompts().Message(text, flags); });
  return answer;
}

}  // namespace scc
