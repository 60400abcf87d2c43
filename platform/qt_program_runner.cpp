#include "qt_program_runner.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

namespace platform {

bool RunProgramFor(QObject* receiver, std::vector<std::string> argv,
                   std::function<void(const ProgramResult&)> ended, std::string* error) {
  // The worker cannot post to `receiver` itself: the receiver may be deleted on its own thread
  // at the very moment the worker posts. It posts to a courier of ours instead, which lives on
  // the receiver's thread until the result is delivered, and which checks there, where the
  // receiver is deleted, whether it is still alive.
  auto* courier = new QObject;
  courier->moveToThread(receiver->thread());
  auto deliver = [courier, alive = QPointer<QObject>(receiver),
                  ended = std::move(ended)](const ProgramResult& result) {
    if (alive) ended(result);
    courier->deleteLater();
  };
  auto post = [courier, deliver = std::move(deliver)](const ProgramResult& result) {
    QMetaObject::invokeMethod(courier, [deliver, result] { deliver(result); }, Qt::QueuedConnection);
  };
  if (RunOnWorkerThread(std::move(argv), std::move(post), error)) return true;
  delete courier;
  return false;
}

}  // namespace platform
