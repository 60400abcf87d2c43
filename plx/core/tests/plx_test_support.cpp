#include "plx_test_support.h"

#include <apr_general.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace plxtest {
namespace {

class AprEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(apr_initialize(), APR_SUCCESS); }
  void TearDown() override { apr_terminate(); }
};

const ::testing::Environment *const kApr =
    ::testing::AddGlobalTestEnvironment(new AprEnvironment());

svn_error_t *IntOpen(void *baton, int) {
  static_cast<IntSource *>(baton)->cursor = 0;
  return nullptr;
}
svn_error_t *IntClose(void *, int) { return nullptr; }
svn_error_t *IntNext(void **token, void *baton, int source) {
  IntSource *s = static_cast<IntSource *>(baton);
  std::vector<int> &v = s->seqs[source];
  *token = s->cursor < v.size() ? &v[s->cursor++] : nullptr;
  return nullptr;
}
int IntCompare(void *, void *a, void *b) {
  int x = *static_cast<int *>(a), y = *static_cast<int *>(b);
  return x < y ? -1 : x > y;
}
uint64_t IntHash(void *, void *t) { return static_cast<uint64_t>(*static_cast<int *>(t)) * 31; }

}  // namespace

const plx_fns_t IntSource::fns = {IntOpen, IntClose, IntNext, IntCompare, nullptr, nullptr, IntHash, nullptr};

void PoolTest::SetUp() { ASSERT_EQ(apr_pool_create(&pool_, nullptr), APR_SUCCESS); }
void PoolTest::TearDown() { apr_pool_destroy(pool_); }

std::string Describe(svn_error_t *err) {
  if (!err) return "ok";
  std::string s = std::to_string(err->apr_err) + " " + (err->message ? err->message : "");
  svn_error_clear(err);
  return s;
}

std::string TempDir() {
  static std::string dir = [] {
    const char *base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/plxtest.XXXXXX";
    char *made = mkdtemp(tmpl.data());
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

std::string WriteFile(const std::string &name, const std::string &bytes) {
  std::string path = TempDir() + "/" + name;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string ReadFile(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Dump(const plx_hunk_t *hunks, bool three_way) {
  std::ostringstream s;
  for (const plx_hunk_t *h = hunks; h; h = h->next) {
    s << h->type << " " << h->original_start << "+" << h->original_length << " "
      << h->modified_start << "+" << h->modified_length;
    if (three_way) s << " " << h->latest_start << "+" << h->latest_length;
    s << ";";
  }
  return s.str();
}

}  // namespace plxtest
