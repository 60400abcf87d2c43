#include "platform/huge_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

namespace {

uintptr_t RoundUp(uintptr_t v) { return (v + kHugePageSize - 1) & ~uintptr_t{kHugePageSize - 1}; }

}  // namespace

void AdviseHugePages(void *data, size_t size) {
  const uintptr_t begin = RoundUp(reinterpret_cast<uintptr_t>(data));
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~uintptr_t{kHugePageSize - 1};
  if (end <= begin) return;
  // Refusal (no huge pages in this kernel, or a range it will not advise) leaves the buffer as
  // it was, which is correct, only slower.
  (void)madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

void ReleasePages(void *data, size_t size) {
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(page - 1);
  if (end <= begin) return;
  // Refusal keeps the memory, which is correct, only larger.
  (void)madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
}

void *HugePageBuffer(void *block, size_t size) {
  void *data = reinterpret_cast<void *>(RoundUp(reinterpret_cast<uintptr_t>(block)));
  AdviseHugePages(data, size);
  return data;
}

}  // namespace platform
