#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plx_folder_filter.h"
#include "plx_test_support.h"
#include "plxcore.h"

namespace {

namespace fs = std::filesystem;
using plxtest::Describe;
using Rows = std::vector<std::string>;

// A fresh folder for one tree of a test.
fs::path NewFolder(const std::string &name) {
  static int made = 0;
  fs::path p = fs::path(plxtest::TempDir()) / (name + std::to_string(made++));
  fs::create_directories(p);
  return p;
}

void Put(const fs::path &file, const std::string &bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class FolderDiffTest : public ::testing::Test {
 protected:
  void SetUp() override { plxcore_initialize(); }
  void TearDown() override {
    for (PLX_FOLDERDIFF *f : made_) svn_error_clear(plxcore_folderdiff_destroy(f));
    plxcore_terminate();
  }

  PLX_FOLDERDIFF *Make(const std::string &left, const std::string &right, const char *suffixes, const char *folders) {
    PLX_FOLDERDIFF *f = nullptr;
    EXPECT_EQ(Describe(plxcore_folderdiff_create(&f, left.c_str(), right.c_str(), suffixes, folders, 0x10)), "ok");
    if (f) made_.push_back(f);
    return f;
  }

  std::vector<PLX_FOLDERDIFF *> made_;
};

// The flat result as "left|status|right" rows.
Rows RowsOf(PLX_FOLDERDIFF *f) {
  apr_int64_t n = -1;
  EXPECT_EQ(Describe(plxcore_folderdiff_get_count(f, &n)), "ok");
  Rows rows;
  for (apr_int64_t i = 0; i < n; ++i) {
    const char *left = nullptr, *right = nullptr;
    int status = -9;
    EXPECT_EQ(Describe(plxcore_folderdiff_get_item(f, i, &left, &right, &status)), "ok");
    rows.push_back(std::string(left) + "|" + std::to_string(status) + "|" + right);
  }
  return rows;
}

std::map<int, int> StatusCounts(PLX_FOLDERDIFF *f) {
  std::map<int, int> counts;
  for (const std::string &row : RowsOf(f)) {
    const size_t bar = row.find('|');
    ++counts[std::stoi(row.substr(bar + 1, row.find('|', bar + 1) - bar - 1))];
  }
  return counts;
}

// Two trees with every kind of entry: equal and different files (by content at equal size and
// by size), files and folders on one side only, suffixes and folders that the filters leave out,
// a file facing a folder, names that differ only in case, and symbolic links.
struct Trees {
  fs::path left = NewFolder("left");
  fs::path right = NewFolder("right");
  Trees() {
    for (const fs::path &side : {left, right}) {
      Put(side / "a.txt", "same\n");
      Put(side / "empty.txt", "");
      Put(side / "obj", "a file named like a suffix is no suffix");
      Put(side / "z.pdb", "filtered");
      Put(side / "Debug" / "d.txt", "filtered with its folder");
      Put(side / "sub" / "deep" / "f.txt", "nested");
    }
    Put(left / "b.txt", "abc");
    Put(right / "b.txt", "abd");
    Put(left / "c.txt", "x");
    Put(right / "c.txt", "xyz");
    Put(left / "sub" / "inner.txt", "1");
    Put(right / "sub" / "inner.txt", "2");
    // Paired without regard to case: each side has one name of the family.
    Put(left / "Main.C", "m");
    Put(right / "main.c", "m");
    // The exact name pairs first; its case sibling stays alone.
    Put(left / "README", "r");
    Put(left / "Readme", "s");
    Put(right / "Readme", "s");
    // Which of two left names "notes" stands for is not guessed.
    Put(left / "NOTES", "n");
    Put(left / "Notes", "n");
    Put(right / "notes", "n");
    Put(left / "left_only.txt", "l");
    Put(right / "right_only.txt", "r");
    Put(left / "x.OBJ", "filtered");
    Put(right / "y.obj", "filtered");
    Put(left / "sub" / "debug" / "x", "filtered wherever the folder stands");
    Put(left / "kind" / "k.txt", "a folder facing a file");
    Put(right / "kind", "a file facing a folder");
    Put(right / "newdir" / "n1.txt", "right only, inside a folder on the right only");
    fs::create_symlink(left / "a.txt", left / "link.txt");
    fs::create_directory_symlink(right / "sub", right / "sublink");
    fs::create_symlink(left / "nowhere", left / "dangling");
  }
};

const char kSuffixes[] = "*.obj; pdb";
const char kFolders[] = "debug";

// The whole result without filters, as the trees are made.
const Rows kAllRows = {
    "a.txt|0|a.txt",
    "b.txt|1|b.txt",
    "c.txt|1|c.txt",
    "Debug/|5|Debug/",
    "Debug/d.txt|0|Debug/d.txt",
    "empty.txt|0|empty.txt",
    "kind/|4|kind",
    "left_only.txt|3|",
    "Main.C|0|main.c",
    "|5|newdir/",
    "|2|newdir/n1.txt",
    "NOTES|3|",
    "Notes|3|",
    "|2|notes",
    "obj|0|obj",
    "README|3|",
    "Readme|0|Readme",
    "|2|right_only.txt",
    "sub/|5|sub/",
    "sub/debug/|5|",
    "sub/debug/x|3|",
    "sub/deep/|5|sub/deep/",
    "sub/deep/f.txt|0|sub/deep/f.txt",
    "sub/inner.txt|1|sub/inner.txt",
    "x.OBJ|3|",
    "|2|y.obj",
    "z.pdb|0|z.pdb",
};
const std::set<std::string> kLeftOutByFolders = {"Debug/|5|Debug/", "Debug/d.txt|0|Debug/d.txt", "sub/debug/|5|",
                                                 "sub/debug/x|3|"};
const std::set<std::string> kLeftOutBySuffixes = {"x.OBJ|3|", "|2|y.obj", "z.pdb|0|z.pdb"};

Rows Without(Rows rows, const std::set<std::string> &gone) {
  std::erase_if(rows, [&](const std::string &row) { return gone.count(row) > 0; });
  return rows;
}

TEST_F(FolderDiffTest, FixtureGivesTheFlatListAndItsStatusCounts) {
  Trees t;
  PLX_FOLDERDIFF *f = Make(t.left.string(), t.right.string(), kSuffixes, kFolders);
  ASSERT_TRUE(f);
  EXPECT_EQ(RowsOf(f), Without(Without(kAllRows, kLeftOutByFolders), kLeftOutBySuffixes));
  // identical, different, right only, left only, file facing folder, folders
  const std::map<int, int> counts = {{0, 6}, {1, 3}, {2, 3}, {3, 4}, {4, 1}, {5, 3}};
  EXPECT_EQ(StatusCounts(f), counts);
}

TEST_F(FolderDiffTest, SetFiltersComputesAgainOnlyWhenAFilterChanged) {
  Trees t;
  PLX_FOLDERDIFF *f = Make(t.left.string(), t.right.string(), kSuffixes, kFolders);
  ASSERT_TRUE(f);
  const Rows filtered = RowsOf(f);
  Put(t.right / "sub" / "inner.txt", "1");  // now equal; seen only by a new computation
  Rows now_equal = kAllRows;
  *std::find(now_equal.begin(), now_equal.end(), "sub/inner.txt|1|sub/inner.txt") = "sub/inner.txt|0|sub/inner.txt";

  EXPECT_EQ(Describe(plxcore_folderdiff_set_filters(f, kSuffixes, kFolders)), "ok");
  EXPECT_EQ(RowsOf(f), filtered);

  EXPECT_EQ(Describe(plxcore_folderdiff_set_filters(f, "", nullptr)), "ok");
  EXPECT_EQ(RowsOf(f), now_equal);

  // One filter that changes is enough, and it reaches the nested folders too.
  EXPECT_EQ(Describe(plxcore_folderdiff_set_filters(f, nullptr, "DEBUG")), "ok");
  EXPECT_EQ(RowsOf(f), Without(now_equal, kLeftOutByFolders));
}

using FolderFilterTest = plxtest::PoolTest;

TEST_F(FolderFilterTest, SplitsAtSeparatorsAndMatchesWithoutCase) {
  plx_folder_filter filter(pool_);
  struct Case {
    const char *file;
    bool left_out;
  } const files[] = {{"x.OBJ", true}, {"x.pdb", true},      {".obj", true},    {"obj", false},
                     {"x.", false},   {"a.obj.txt", false}, {"x.objx", false}, {"x.ob", false}};
  for (const char *text : {"obj pdb", "*.obj;*.PDB", ".obj,\tpdb\r\n", "::obj** pdb:"}) {
    ASSERT_TRUE(filter.Set(text));
    for (const Case &c : files) EXPECT_EQ(filter.NamesSuffixOf(c.file), c.left_out) << text << " " << c.file;
  }
  ASSERT_TRUE(filter.Set("debug Release"));
  EXPECT_TRUE(filter.Names("DEBUG"));
  EXPECT_TRUE(filter.Names("release"));
  EXPECT_FALSE(filter.Names("debu"));
  EXPECT_FALSE(filter.Differs("debug Release"));
  EXPECT_TRUE(filter.Differs("debug"));
  ASSERT_TRUE(filter.Set(nullptr));
  EXPECT_FALSE(filter.Differs(""));
  EXPECT_FALSE(filter.Differs(nullptr));
  EXPECT_FALSE(filter.Names(""));
}

// Makes a chain of folders below base, each with a 200-byte name and a file f.txt, by handles
// relative to each other so that the chain can grow past the longest path the system opens.
void DeepChain(const fs::path &base, int levels) {
  int dir = open(base.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(dir, 0);
  const std::string name(200, 'd');
  for (int i = 0; i < levels; ++i) {
    int file = openat(dir, "f.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, "f", 1), 1);
    close(file);
    ASSERT_EQ(mkdirat(dir, name.c_str(), 0755), 0);
    int next = openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(dir);
    ASSERT_GE(next, 0);
    dir = next;
  }
  close(dir);
}

TEST_F(FolderDiffTest, LongPathsAreComparedAndAnUnreadableFolderGoesOnWithTheRest) {
  const fs::path left = NewFolder("deepleft"), right = NewFolder("deepright");
  for (const fs::path &side : {left, right}) {
    fs::create_directory(side / "chain");
    DeepChain(side / "chain", 25);  // about 5000 bytes deep: past what the system opens
    Put(side / "z.txt", "after the chain");
  }
  PLX_FOLDERDIFF *f = Make(left.string(), right.string(), nullptr, nullptr);
  ASSERT_TRUE(f);
  const Rows rows = RowsOf(f);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows.back(), "z.txt|0|z.txt");

  // Files far below 260 bytes of path still compare; the folder the system cannot read any
  // more is one row of status -1, without contents, and the rows after it are all there.
  size_t unreadable = 0, compared_deep = 0;
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const std::string &row = rows[i];
    const size_t bar = row.find('|');
    const std::string status = row.substr(bar + 1, row.find('|', bar + 1) - bar - 1);
    if (status == "0" && bar > 600) ++compared_deep;
    if (status == "-1") {
      ++unreadable;
      const std::string name = row.substr(0, bar);
      EXPECT_EQ(name, row.substr(row.rfind('|') + 1));
      ASSERT_EQ(name.back(), '/');
      // Next comes the file beside the folder, in the folder above it.
      const std::string beside = name.substr(0, name.rfind('/', name.size() - 2) + 1) + "f.txt";
      EXPECT_EQ(rows[i + 1], beside + "|0|" + beside);
    }
  }
  EXPECT_EQ(unreadable, 1u);
  EXPECT_GE(compared_deep, 5u);
}

TEST_F(FolderDiffTest, OneRootAlone) {
  const fs::path left = NewFolder("alone");
  Put(left / "a", "1");
  Put(left / "sub" / "b", "2");
  PLX_FOLDERDIFF *f = Make(left.string() + "/", "", nullptr, nullptr);
  ASSERT_TRUE(f);
  EXPECT_EQ(RowsOf(f), (Rows{"a|3|", "sub/|5|", "sub/b|3|"}));
}

TEST_F(FolderDiffTest, ChecksAndFailures) {
  const fs::path left = NewFolder("l"), right = NewFolder("r");
  Put(left / "a", "1");
  Put(right / "a", "1");
  PLX_FOLDERDIFF *f = Make(left.string(), right.string(), nullptr, nullptr);
  ASSERT_TRUE(f);

  PLX_FOLDERDIFF *stale = Make(left.string(), right.string(), nullptr, nullptr);
  made_.pop_back();
  ASSERT_EQ(Describe(plxcore_folderdiff_destroy(stale)), "ok");

  const std::string a = plxtest::WriteFile("plx_a", "x\r\n");
  PLX_PLX *plx = nullptr;
  ASSERT_EQ(Describe(plxcore_plx_create2(&plx, a.c_str(), a.c_str(), 0, 0)), "ok");
  PLX_FOLDERDIFF *plx_as_folders = reinterpret_cast<PLX_FOLDERDIFF *>(plx);
  PLX_PLX *folders_as_plx = reinterpret_cast<PLX_PLX *>(f);

  apr_int64_t n = 0;
  PLX_FOLDERDIFF *out = nullptr;
  const std::vector<std::pair<const char *, std::function<svn_error_t *()>>> calls = {
      {"null handle", [&] { return plxcore_folderdiff_get_count(nullptr, &n); }},
      {"destroyed handle", [&] { return plxcore_folderdiff_get_count(stale, &n); }},
      {"a file comparison", [&] { return plxcore_folderdiff_set_filters(plx_as_folders, "", ""); }},
      {"a folder comparison to a file function", [&] { return plxcore_plx_get_line_count(folders_as_plx, 0, &n); }},
      {"destroy a file comparison", [&] { return plxcore_folderdiff_destroy(plx_as_folders); }},
      {"index -1", [&] { return plxcore_folderdiff_get_item(f, -1, nullptr, nullptr, nullptr); }},
      {"index past the end", [&] { return plxcore_folderdiff_get_item(f, 1, nullptr, nullptr, nullptr); }},
      {"create without out handle", [&] { return plxcore_folderdiff_create(nullptr, "a", "b", "", "", 0); }},
  };
  for (const auto &[what, call] : calls) EXPECT_EQ(Describe(call()), "20014 Invalid argument") << what;
  EXPECT_EQ(Describe(plxcore_folderdiff_get_count(f, nullptr)), "ok");
  EXPECT_EQ(Describe(plxcore_plx_destroy(plx)), "ok");

  const std::string missing = (left / "missing").string();
  for (const auto &[l, r] :
       {std::pair<const char *, const char *>{"", nullptr}, {nullptr, nullptr}, {missing.c_str(), right.c_str()}}) {
    out = reinterpret_cast<PLX_FOLDERDIFF *>(&n);
    EXPECT_EQ(Describe(plxcore_folderdiff_create(&out, l, r, nullptr, nullptr, 0)), "20014 Directory Error");
    EXPECT_EQ(out, nullptr);
  }

  // A computation that fails leaves no result behind; a later one brings it back.
  fs::rename(left, left.string() + ".away");
  EXPECT_EQ(Describe(plxcore_folderdiff_set_filters(f, "txt", nullptr)), "20014 Directory Error");
  n = -1;
  EXPECT_EQ(Describe(plxcore_folderdiff_get_count(f, &n)), "ok");
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Describe(plxcore_folderdiff_get_item(f, 0, nullptr, nullptr, nullptr)), "20014 Invalid argument");
  fs::rename(left.string() + ".away", left);
  EXPECT_EQ(Describe(plxcore_folderdiff_set_filters(f, nullptr, nullptr)), "ok");
  EXPECT_EQ(RowsOf(f), (Rows{"a|0|a"}));
}

}  // namespace
