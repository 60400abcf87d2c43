#pragma once

#include <apr_pools.h>

#include <cstddef>

#include "platform/huge_pages.h"

// A block from the pool for a large buffer that is filled soon after (a document's text and
// fragments, token sequences, the class table). From four huge pages on, the block starts on a
// huge-page boundary and is advised into huge pages: filling it then takes a fault every 2 MiB
// instead of every 4 KiB. The spare room that makes the start line up is never touched. Smaller
// buffers stay in small pages: a huge page that is only partly used is resident all the same,
// which would be a large part of a small buffer.
inline void *plx_palloc_huge(apr_pool_t *pool, size_t bytes) {
  if (bytes < 4 * platform::kHugePageSize) return apr_palloc(pool, bytes);
  if (bytes > SIZE_MAX - platform::kHugePageSize) return nullptr;
  void *block = apr_palloc(pool, bytes + platform::kHugePageSize);
  return block ? platform::HugePageBuffer(block, bytes) : nullptr;
}
