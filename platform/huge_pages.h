#pragma once

#include <cstddef>

namespace platform {

// Asks the system to back the whole 2 MiB pages that lie inside [data, data + size) with huge
// pages. A freshly allocated buffer is otherwise filled in one 4 KiB page fault at a time, and
// for buffers of tens of megabytes those faults cost more than the work done in them. Advice
// only: where the system has no huge pages, nothing changes.
void AdviseHugePages(void *data, size_t size);

}  // namespace platform
