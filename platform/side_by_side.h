#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs work(0) to work(count - 1), each but the first on a thread of its own and the first on
// the caller's, and returns once all have ended. A part whose thread cannot be had runs on the
// caller's thread instead. The parts must not share anything they change.
void RunSideBySide(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace platform
