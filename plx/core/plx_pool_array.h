#pragma once

#include <apr_pools.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "plx_huge_alloc.h"

// A growable array of trivially copyable records in a pool of its own. Growing moves the
// records into a fresh child pool and destroys the old one, so no pool keeps dead copies.
template <typename T>
class plx_pool_array {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  explicit plx_pool_array(apr_pool_t *parent) : parent_(parent) {}
  ~plx_pool_array() {
    if (pool_) apr_pool_destroy(pool_);
  }
  plx_pool_array(const plx_pool_array &) = delete;
  plx_pool_array &operator=(const plx_pool_array &) = delete;

  // Makes room for at least n records; growth rounds up to a multiple of step.
  bool reserve(size_t n, size_t step = 0) {
    if (n <= cap_) return true;
    size_t cap = step ? ((n + step - 1) / step) * step : (cap_ * 2 > n ? cap_ * 2 : n);
    if (cap < 16 && !step) cap = 16;
    if (cap > SIZE_MAX / sizeof(T)) return false;
    apr_pool_t *pool = nullptr;
    if (apr_pool_create(&pool, parent_) != APR_SUCCESS) return false;
    T *data = static_cast<T *>(plx_palloc_huge(pool, cap * sizeof(T)));
    if (!data) {
      apr_pool_destroy(pool);
      return false;
    }
    if (size_) std::memcpy(static_cast<void *>(data), data_, size_ * sizeof(T));
    if (pool_) apr_pool_destroy(pool_);
    pool_ = pool;
    data_ = data;
    cap_ = cap;
    return true;
  }
  bool push_back(const T &v) {
    if (size_ == cap_ && !reserve(size_ + 1)) return false;
    data_[size_++] = v;
    return true;
  }
  void resize_down(size_t n) { size_ = n < size_ ? n : size_; }
  // After writing into the reserved room directly: n records are now in use (n <= capacity).
  void set_size(size_t n) { size_ = n <= cap_ ? n : cap_; }
  void clear() { size_ = 0; }

  T *data() { return data_; }
  const T *data() const { return data_; }
  size_t size() const { return size_; }
  size_t capacity() const { return cap_; }
  bool empty() const { return size_ == 0; }
  T &operator[](size_t i) { return data_[i]; }
  const T &operator[](size_t i) const { return data_[i]; }
  T &back() { return data_[size_ - 1]; }
  T *begin() { return data_; }
  T *end() { return data_ + size_; }

 private:
  apr_pool_t *parent_;
  apr_pool_t *pool_ = nullptr;
  T *data_ = nullptr;
  size_t size_ = 0;
  size_t cap_ = 0;
};
