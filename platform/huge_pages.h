#pragma once

#include <cstddef>

namespace platform {

// A freshly allocated buffer is filled in one 4 KiB page fault at a time; for buffers of tens
// of megabytes those faults cost more than the work done in them. In huge pages it takes one
// fault every 2 MiB.
inline constexpr size_t kHugePageSize = size_t{1} << 21;

// Asks the system to back the whole huge pages that lie inside [data, data + size) with huge
// pages. Advice only: where the system has none, nothing changes.
void AdviseHugePages(void *data, size_t size);

// For a block of at least size + kHugePageSize bytes: the first huge-page boundary in it, with
// the size bytes from there advised as above. Starting on a boundary leaves only the tail of
// the buffer in small pages.
void *HugePageBuffer(void *block, size_t size);

// Gives the whole pages inside [data, data + size) back to the system: a buffer that was filled
// beyond what it keeps stops holding that memory, and its pages read as zeros when touched
// again; the pages of a file mapping that were read leave the process and are read from the
// file again when touched.
void ReleasePages(void *data, size_t size);

}  // namespace platform
