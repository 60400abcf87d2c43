#include "platform/qt_paint_threads.h"

#include <QThreadPool>

namespace platform {

void KeepPaintingFillsOnOneThread() { QThreadPool::globalInstance()->setMaxThreadCount(1); }

}  // namespace platform
