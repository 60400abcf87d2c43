#pragma once

#include <apr_pools.h>
#include <gtest/gtest.h>
#include <svn_error.h>

#include <string>
#include <vector>

#include "plx_diff.h"

namespace plxtest {

// A fixture with a pool of its own; APR is started once for the whole test program.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  apr_pool_t *pool_ = nullptr;
};

// "code message" of an error, which it clears; "ok" for no error.
std::string Describe(svn_error_t *err);

// A fresh file with these bytes in a private folder of the test; returns its path.
std::string WriteFile(const std::string &name, const std::string &bytes);
std::string ReadFile(const std::string &path);
std::string TempDir();

// A token source over sequences of small integers, for the hunk-list tests.
struct IntSource {
  std::vector<std::vector<int>> seqs;
  size_t cursor = 0;
  static const plx_fns_t fns;
};

// Hunks as "type o+len m+len l+len" lines, for readable comparisons.
std::string Dump(const plx_hunk_t *hunks, bool three_way);

}  // namespace plxtest
