#include "auto_merge_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Folder() {
  static std::string dir = [] {
    std::string tmpl = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/automerge.XXXXXX";
    return std::string(mkdtemp(tmpl.data()));
  }();
  return dir;
}

std::string Write(const std::string &name, const std::string &bytes) {
  std::string path = Folder() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

std::string Read(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Case {
  const char *what;
  std::string base, modified, latest;
  int result;
  std::string output;  // expected bytes of the output (the old bytes when not written)
};

TEST(AutoMergeFiles, MergesByteExactlyOrLeavesTheOutputAlone) {
  const Case cases[] = {
      {"disjoint edits", "a\r\nb\r\nc\r\n", "A\r\nb\r\nc\r\n", "a\r\nb\r\nC\r\n", kAutoMergeMerged,
       "A\r\nb\r\nC\r\n"},
      {"identical edits", "a\r\nb\r\nc\r\n", "a\r\nX\r\nc\r\n", "a\r\nX\r\nc\r\n", kAutoMergeMerged,
       "a\r\nX\r\nc\r\n"},
      {"adjacent edits", "a\r\nb\r\nc\r\n", "A\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n", kAutoMergeMerged,
       "A\r\nB\r\nc\r\n"},
      {"conflict", "a\r\nb\r\nc\r\n", "a\r\nX\r\nc\r\n", "a\r\nY\r\nc\r\n", kAutoMergeConflict, "old"},
      {"nothing to merge", "a\nb\n", "a\nb\n", "a\nb\n", kAutoMergeNothingToMerge, "a\nb\n"},
      {"all empty", "", "", "", kAutoMergeNothingToMerge, ""},
      {"LF only", "a\nb\nc\n", "a\nB\nc\n", "a\nb\nc\nd\n", kAutoMergeMerged, "a\nB\nc\nd\n"},
      {"mixed line ends, final line end added", "a\r\nb\nc", "a\r\nb\nc\n", "A\r\nb\nc", kAutoMergeMerged,
       "A\r\nb\nc\n"},
      {"line end changed on one side", "a\nb\nc\n", "a\r\nb\nc\n", "a\nb\nC\n", kAutoMergeMerged, "a\r\nb\nC\n"},
      {"lone CR ends a line", "a\rb\rc", "a\rB\rc", "a\rb\rc\rd", kAutoMergeMerged, "a\rB\rc\rd"},
      {"latest deletes, working copy edits elsewhere", "a\nb\nc\nd\n", "a\nb\nc\nD\n", "b\nc\nd\n",
       kAutoMergeMerged, "b\nc\nD\n"},
      {"deleted alike", "a\nb\nc\n", "a\nc\n", "a\nc\n", kAutoMergeMerged, "a\nc\n"},
      {"white space is an edit", "a b\n", "a  b\n", "a b\n", kAutoMergeMerged, "a  b\n"},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string tag = std::to_string(n++);
    std::string base = Write("base" + tag, c.base);
    std::string mod = Write("mod" + tag, c.modified);
    std::string lat = Write("lat" + tag, c.latest);
    std::string out = Write("out" + tag, "old");
    std::string error;
    EXPECT_EQ(AutoMergeFiles(base, mod, lat, out, &error), c.result) << error;
    EXPECT_EQ(Read(out), c.output);
  }
}

TEST(AutoMergeFiles, ConflictKeepsTheOutputsBytesAndTime) {
  std::string base = Write("cb", "x\n"), mod = Write("cm", "y\n"), lat = Write("cl", "z\n");
  struct stat before {};
  ASSERT_EQ(stat(mod.c_str(), &before), 0);
  EXPECT_EQ(AutoMergeFiles(base, mod, lat, mod), kAutoMergeConflict);
  struct stat after {};
  ASSERT_EQ(stat(mod.c_str(), &after), 0);
  EXPECT_EQ(Read(mod), "y\n");
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST(AutoMergeFiles, OutputMayBeTheWorkingCopyItself) {
  std::string base = Write("wb", "1\n2\n3\n"), mod = Write("wm", "1\ntwo\n3\n"), lat = Write("wl", "1\n2\n3\n4\n");
  chmod(mod.c_str(), 0640);
  EXPECT_EQ(AutoMergeFiles(base, mod, lat, mod), kAutoMergeMerged);
  EXPECT_EQ(Read(mod), "1\ntwo\n3\n4\n");
  struct stat st {};
  ASSERT_EQ(stat(mod.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AutoMergeFiles, FailuresReturnThreeAndTouchNothing) {
  std::string base = Write("eb", "a\n"), mod = Write("em", "b\n"), lat = Write("el", "a\n");
  std::string error;
  EXPECT_EQ(AutoMergeFiles(base, mod, Folder() + "/missing", mod, &error), kAutoMergeError);
  EXPECT_NE(error.find("missing"), std::string::npos);
  EXPECT_EQ(Read(mod), "b\n");
  std::string locked = Folder() + "/locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
  error.clear();
  if (geteuid() != 0) {  // root writes into any folder
    EXPECT_EQ(AutoMergeFiles(base, mod, lat, locked + "/out", &error), kAutoMergeError);
    EXPECT_EQ(error, "svn_diff3_file_output: error writing file.");
  }
  EXPECT_EQ(AutoMergeFiles(base, mod, lat, Folder() + "/no/such/folder/out", &error), kAutoMergeError);
  EXPECT_EQ(Read(mod), "b\n");
  // A read-only output stays as it is, even in a folder that could take a new file.
  std::string read_only = Write("ro", "keep\n");
  ASSERT_EQ(chmod(read_only.c_str(), 0444), 0);
  EXPECT_EQ(AutoMergeFiles(base, mod, lat, read_only, &error), kAutoMergeError);
  EXPECT_EQ(Read(read_only), "keep\n");
}

}  // namespace
