#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/program_runner.h"

class QObject;

namespace platform {

// Runs the program on a worker thread (see RunOnWorkerThread) and hands its result to `ended`
// on the thread of `receiver`, from that thread's event loop, never from inside this call.
// When `receiver` is destroyed first, `ended` is not called; the program is still waited for.
// False, with nothing started, when the worker thread cannot be created.
bool RunProgramFor(QObject* receiver, std::vector<std::string> argv,
                   std::function<void(const ProgramResult&)> ended,
                   std::string* error = nullptr);

}  // namespace platform
