#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "plx_engine_fixture.h"
#include "plx_test_support.h"

namespace {

using plxtest::ChangeAt;
using plxtest::Describe;
using plxtest::EngineTest;
using plxtest::Lines;
using plxtest::ReadFile;
using plxtest::TempDir;
using plxtest::WriteFile;

using Strings = std::vector<std::string>;

int Flag(PLX_PLX *p, svn_error_t *(*query)(PLX_PLX *, int *)) {
  int flag = -1;
  EXPECT_EQ(Describe(query(p, &flag)), "ok");
  return flag;
}

int Modified(PLX_PLX *p, int ndx) {
  int flag = -1;
  EXPECT_EQ(Describe(plxcore_plx_is_modified(p, ndx, &flag)), "ok");
  return flag;
}

// One step of an editing session and the state after it. Changes are named by a line of the
// source document that stands in them (their numbers change with every recomputation).
struct Step {
  const char *op;  // insert, insert-after, replace, delete, undo, redo, save
  int ndx, dst, line;
  Strings doc0, doc1;
  int modified0, modified1, can_undo, can_redo;
};

class EditSession : public EngineTest {
 protected:
  void Run(PLX_PLX *p, const std::vector<Step> &steps) {
    const std::string saved = TempDir() + "/saved" + std::to_string(files_++);
    int n = 0;
    for (const Step &s : steps) {
      SCOPED_TRACE("step " + std::to_string(++n) + " " + s.op);
      const std::string op = s.op;
      svn_error_t *err = nullptr;
      if (op == "insert" || op == "insert-after") {
        err = plxcore_plx_insert_change(p, s.ndx, s.dst, ChangeAt(p, s.ndx, s.line), op == "insert" ? 0 : 1);
      } else if (op == "replace") {
        err = plxcore_plx_replace_change(p, s.ndx, s.dst, ChangeAt(p, s.ndx, s.line));
      } else if (op == "delete") {
        err = plxcore_plx_delete_change(p, s.ndx, ChangeAt(p, s.ndx, s.line));
      } else if (op == "undo") {
        err = plxcore_plx_undo(p);
      } else if (op == "redo") {
        err = plxcore_plx_redo(p);
      } else {
        err = plxcore_plx_save(p, s.ndx, saved.c_str());
      }
      ASSERT_EQ(Describe(err), "ok");
      EXPECT_EQ(Lines(p, 0), s.doc0);
      EXPECT_EQ(Lines(p, 1), s.doc1);
      EXPECT_EQ(Modified(p, 0), s.modified0);
      EXPECT_EQ(Modified(p, 1), s.modified1);
      EXPECT_EQ(Flag(p, plxcore_plx_can_undo), s.can_undo);
      EXPECT_EQ(Flag(p, plxcore_plx_can_redo), s.can_redo);
    }
  }
};

const Strings kA = {"a", "b", "c"};
const Strings kB = {"a", "B", "c", "d"};

TEST_F(EditSession, UndoRedoAndTheModifiedState) {
  // Document 0 "a b c", document 1 "a B c d": line 2 changed, line 4 only in document 1.
  Run(Make2("a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\nd\r\n", 0),
      {
          {"replace", 1, 0, 2, {"a", "B", "c"}, kB, 1, 0, 1, 0},
          {"undo", 0, 0, 0, kA, kB, 0, 0, 0, 1},
          {"redo", 0, 0, 0, {"a", "B", "c"}, kB, 1, 0, 1, 0},
          {"save", 0, 0, 0, {"a", "B", "c"}, kB, 0, 0, 1, 0},
          // Undo after a save goes below the saved state.
          {"undo", 0, 0, 0, kA, kB, 1, 0, 0, 1},
          {"redo", 0, 0, 0, {"a", "B", "c"}, kB, 0, 0, 1, 0},
          {"undo", 0, 0, 0, kA, kB, 1, 0, 0, 1},
          // A new edit drops the step that could be redone, and with it the saved state.
          {"insert", 1, 0, 4, {"a", "b", "c", "d"}, kB, 1, 0, 1, 0},
          {"undo", 0, 0, 0, kA, kB, 1, 0, 0, 1},
          {"redo", 0, 0, 0, {"a", "b", "c", "d"}, kB, 1, 0, 1, 0},
          // The other document's records do not make document 1 modified, in either direction.
          {"save", 1, 0, 0, {"a", "b", "c", "d"}, kB, 1, 0, 1, 0},
          {"undo", 0, 0, 0, kA, kB, 1, 0, 0, 1},
          // Dropping document 0's undone step leaves document 1's saved state where it was.
          {"delete", 1, 0, 4, kA, {"a", "B", "c"}, 1, 1, 1, 0},
          {"undo", 0, 0, 0, kA, kB, 1, 0, 0, 1},
      });
}

TEST_F(EditSession, EditSaveUndoSaveAndANewEdit) {
  Run(Make2("a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\nd\r\n", 0),
      {
          {"replace", 1, 0, 2, {"a", "B", "c"}, kB, 1, 0, 1, 0},
          {"undo", 0, 0, 0, kA, kB, 0, 0, 0, 1},
          {"save", 0, 0, 0, kA, kB, 0, 0, 0, 1},
          // The saved position (0) is not above the new count: it stays valid.
          {"insert", 1, 0, 4, {"a", "b", "c", "d"}, kB, 1, 0, 1, 0},
          {"undo", 0, 0, 0, kA, kB, 0, 0, 0, 1},
      });
}

TEST_F(EditSession, PlacementsOfACopiedChange) {
  Run(Make2("a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\nd\r\n", 0),
      {
          {"insert", 1, 0, 2, {"a", "B", "b", "c"}, kB, 1, 0, 1, 0},
          {"undo", 0, 0, 0, kA, kB, 0, 0, 0, 1},
          {"insert-after", 1, 0, 2, {"a", "b", "B", "c"}, kB, 1, 0, 1, 0},
          {"undo", 0, 0, 0, kA, kB, 0, 0, 0, 1},
          // Where the destination has no lines the copy goes to the change's place either way.
          {"insert-after", 1, 0, 4, {"a", "b", "c", "d"}, kB, 1, 0, 1, 0},
          // The copy is common now; document 0's changed line can go the other way.
          {"insert", 0, 1, 2, {"a", "b", "c", "d"}, {"a", "b", "B", "c", "d"}, 1, 1, 1, 0},
          // Deleting document 1's own line of the change.
          {"delete", 1, 0, 3, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, 1, 1, 1, 0},
          {"undo", 0, 0, 0, {"a", "b", "c", "d"}, {"a", "b", "B", "c", "d"}, 1, 1, 1, 1},
          {"undo", 0, 0, 0, {"a", "b", "c", "d"}, kB, 1, 0, 1, 1},
          {"undo", 0, 0, 0, kA, kB, 0, 0, 0, 1},
      });
}

// Change-begin marks of a document in order.
std::vector<int64_t> ChangeBegins(PLX_PLX *p, int ndx) {
  std::vector<int64_t> begins;
  for (const plxtest::Frag &f : plxtest::Walk(p, ndx)) {
    if (f.kind == PLX_FRAGMENT_CHANGE_BEGIN) begins.push_back(f.mark);
  }
  return begins;
}

// Any mix of edits, undone to the start and redone to the end, passes through the same texts,
// whatever the recomputations between them did to the marks and the fragments.
TEST_F(EngineTest, RandomEditsUndoAndRedoThroughTheSameTexts) {
  std::mt19937 rng(20261226);
  auto text = [&](int lines) {
    static const char *const kEnds[] = {"\r\n", "\n", "\r"};
    std::string t;
    for (int i = 0; i < lines; ++i) t += std::string(1, char('a' + rng() % 4)) + "xy"[rng() % 2] + kEnds[rng() % 3];
    return t;
  };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool three = round % 2;
    const std::string o = text(8), m = text(8), l = text(8);
    const uint32_t flags = PLX_FLAG_ANY_LINE_END | PLX_FLAG_INTRALINE;
    PLX_PLX *p = three ? Make3(o, m, l, flags, 2) : Make2(o, m, flags, 2);
    const int docs = three ? 3 : 2;
    auto snapshot = [&] {
      std::vector<Strings> all;
      for (int d = 0; d < docs; ++d) all.push_back(Lines(p, d));
      return all;
    };
    std::vector<std::vector<Strings>> states = {snapshot()};
    for (int step = 0; step < 12; ++step) {
      const int ndx = int(rng() % docs);
      const int dst = (ndx + 1 + int(rng() % (docs - 1))) % docs;
      const std::vector<int64_t> begins = ChangeBegins(p, ndx);
      const int64_t mark = begins[rng() % begins.size()];
      svn_error_t *err = nullptr;
      switch (rng() % 4) {
        case 0: err = plxcore_plx_insert_change(p, ndx, dst, mark, 0); break;
        case 1: err = plxcore_plx_insert_change(p, ndx, dst, mark, 1); break;
        case 2: err = plxcore_plx_replace_change(p, ndx, dst, mark); break;
        default: err = plxcore_plx_delete_change(p, ndx, mark); break;
      }
      ASSERT_EQ(Describe(err), "ok");
      if (snapshot() != states.back()) states.push_back(snapshot());
    }
    if (three) {
      ASSERT_EQ(Describe(plxcore_plx_auto_merge(p, nullptr)), "ok");
    }
    if (snapshot() != states.back()) states.push_back(snapshot());
    // Some steps leave the texts as they were (a change replaced by an equal one), so the texts
    // are compared whenever they differ from the last ones seen.
    auto replay = [&](svn_error_t *(*step)(PLX_PLX *), svn_error_t *(*can)(PLX_PLX *, int *)) {
      std::vector<std::vector<Strings>> seen = {snapshot()};
      for (int guard = 0; Flag(p, can) && guard < 100; ++guard) {
        EXPECT_EQ(Describe(step(p)), "ok");
        if (snapshot() != seen.back()) seen.push_back(snapshot());
      }
      return seen;
    };
    const std::vector<std::vector<Strings>> undone = replay(plxcore_plx_undo, plxcore_plx_can_undo);
    EXPECT_EQ(undone, std::vector<std::vector<Strings>>(states.rbegin(), states.rend()));
    for (int d = 0; d < docs; ++d) EXPECT_EQ(Modified(p, d), 0);
    const std::string out = TempDir() + "/undone" + std::to_string(round);
    ASSERT_EQ(Describe(plxcore_plx_save(p, 0, out.c_str())), "ok");
    EXPECT_EQ(ReadFile(out), o);
    EXPECT_EQ(replay(plxcore_plx_redo, plxcore_plx_can_redo), states);
    EXPECT_EQ(Flag(p, plxcore_plx_can_redo), 0);
  }
}

struct EditNotices {
  PLX_PLX *plx = nullptr;
  std::vector<int> edits;
  std::string refused;
};
void OnEditNotice(void *user, int ndx) {
  auto *n = static_cast<EditNotices *>(user);
  n->edits.push_back(ndx);
  n->refused = Describe(plxcore_plx_undo(n->plx));
}
void OnRecomputeNotice(void *user, int) { ++*static_cast<int *>(user); }

TEST_F(EngineTest, EditsNotifyAndAreRefusedFromInsideANotification) {
  PLX_PLX *p = Make2("a\r\nb\r\nx\r\n", "a\r\nB\r\nx\r\nc\r\n", 0);
  EditNotices notices{p, {}, ""};
  int recomputed = 0;
  ASSERT_EQ(Describe(plxcore_plx_add_edit_observer(p, OnEditNotice, &notices)), "ok");
  ASSERT_EQ(Describe(plxcore_plx_add_recompute_observer(p, OnRecomputeNotice, &recomputed)), "ok");
  ASSERT_EQ(Describe(plxcore_plx_replace_change(p, 1, 0, ChangeAt(p, 1, 2))), "ok");
  EXPECT_EQ(notices.edits, (std::vector<int>{0}));
  EXPECT_EQ(notices.refused, "20014 Invalid argument");
  EXPECT_EQ(recomputed, 2);
  EXPECT_EQ(Lines(p, 0), (Strings{"a", "B", "x"}));
  // Undo tells only the documents whose modified state changed.
  ASSERT_EQ(Describe(plxcore_plx_remove_edit_observer(p, &notices)), "ok");
  notices.plx = nullptr;
  EditNotices quiet;
  quiet.plx = p;
  ASSERT_EQ(Describe(plxcore_plx_add_edit_observer(p, [](void *u, int ndx) {
    static_cast<EditNotices *>(u)->edits.push_back(ndx);
  }, &quiet)), "ok");
  ASSERT_EQ(Describe(plxcore_plx_undo(p)), "ok");
  EXPECT_EQ(quiet.edits, (std::vector<int>{0}));
  // Deleting where the document has no lines records nothing and still recomputes.
  ASSERT_EQ(Describe(plxcore_plx_delete_change(p, 0, ChangeAt(p, 1, 4))), "ok");
  EXPECT_EQ(recomputed, 6);
  EXPECT_EQ(Flag(p, plxcore_plx_can_undo), 0);
  EXPECT_EQ(Describe(plxcore_plx_insert_change(p, 1, 1, ChangeAt(p, 1, 2), 0)), "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_replace_change(p, 0, 0, ChangeAt(p, 1, 2))), "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_delete_change(p, 0, 999)), "20014 Invalid argument");
  // A number that is a mark but not of a change begin.
  apr_int64_t line_mark = 0;
  ASSERT_EQ(Describe(plxcore_plx_get_marks_at_line(p, 1, 2, &line_mark, nullptr, nullptr, nullptr)), "ok");
  EXPECT_EQ(Describe(plxcore_plx_delete_change(p, 1, line_mark)), "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_save(p, 0, "")), "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_save(p, 0, nullptr)), "20014 Invalid argument");
  int flag = 0;
  EXPECT_EQ(Describe(plxcore_plx_is_modified(p, 2, &flag)), "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_is_modified(p, 0, nullptr)), "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_can_undo(p, nullptr)), "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_can_redo(p, nullptr)), "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_can_auto_merge(p, nullptr)), "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_undo(nullptr)), "20014 Invalid argument");
}

TEST_F(EngineTest, SavingAnUneditedDocumentGivesItsBytesBack) {
  // Text longer than the blocks a save is encoded in, with a character of two UTF-16 units on
  // the first block boundary (after 2^17 units) and non-ASCII text on either side of it.
  const std::string long_line(131071, 'a');
  const std::string long_utf8 = "caf\xC3\xA9\n" + long_line.substr(5) + "\xF0\x9F\x98\x80\xE4\xB8\xAD\n" + long_line + "\xC3\xA9";
  const std::string long_latin1 = long_line + "\xE9\xFF\n" + long_line + "\xA9\r\n";
  std::string long_utf16("\xFF\xFE", 2);
  for (char c : long_line + "\r\n") long_utf16 += std::string{c, '\0'};
  const struct {
    const char *what;
    std::string bytes;
    uint32_t flags;
  } cases[] = {
      {"CR LF", "one\r\ntwo\r\n", 0},
      {"LF", "one\ntwo\n", 0},
      {"LF as line ends", "one\ntwo\n", PLX_FLAG_ANY_LINE_END},
      {"mixed", "a\r\nb\nc\rd\r\n", PLX_FLAG_ANY_LINE_END},
      {"mixed, CR LF lines only", "a\r\nb\nc\rd\r\n", 0},
      {"no final line end", "a\r\nb", 0},
      {"a NUL line", std::string("a\0b\r\nc", 6), PLX_FLAG_ANY_LINE_END},
      {"line separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", PLX_FLAG_ANY_LINE_END},
      {"byte-order mark", "\xEF\xBB\xBFx\r\n", 0},
      {"UTF-16LE with its mark", std::string("\xFF\xFEx\0\r\0\n\0", 8), 0},
      {"nothing but a mark", "\xEF\xBB\xBF", 0},
      {"empty", "", 0},
      {"UTF-8 over several blocks", long_utf8, PLX_FLAG_ANY_LINE_END},
      {"Latin-1 over several blocks", long_latin1, PLX_FLAG_ANY_LINE_END},
      {"UTF-16LE over several blocks", long_utf16, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    PLX_PLX *p = Make2(c.bytes, "other\r\n", c.flags);
    const std::string out = TempDir() + "/roundtrip" + std::to_string(files_++);
    ASSERT_EQ(Describe(plxcore_plx_save(p, 0, out.c_str())), "ok");
    EXPECT_EQ(ReadFile(out), c.bytes);
  }
}

TEST_F(EngineTest, CopiedLinesBringTheirOwnLineEnds) {
  // LF lines receive a CR LF line; an unterminated last line that gets a line after it ends with
  // the document's own line end.
  PLX_PLX *p = Make2("a\nlast", "a\nX\r\nlast\nmore\r\n", PLX_FLAG_ANY_LINE_END);
  ASSERT_EQ(Describe(plxcore_plx_insert_change(p, 1, 0, ChangeAt(p, 1, 2), 0)), "ok");
  ASSERT_EQ(Describe(plxcore_plx_insert_change(p, 1, 0, ChangeAt(p, 1, 4), 0)), "ok");
  const std::string out = TempDir() + "/copied";
  ASSERT_EQ(Describe(plxcore_plx_save(p, 0, out.c_str())), "ok");
  EXPECT_EQ(ReadFile(out), "a\nX\r\nlast\nmore\r\n");
  ASSERT_EQ(Describe(plxcore_plx_undo(p)), "ok");
  ASSERT_EQ(Describe(plxcore_plx_undo(p)), "ok");
  ASSERT_EQ(Describe(plxcore_plx_save(p, 0, out.c_str())), "ok");
  EXPECT_EQ(ReadFile(out), "a\nlast");
}

// A saved document reads back as the same lines. An empty LF line merged in after a line that
// ends in a lone CR must not make a CR LF of the two, which would read back as one line end.
TEST_F(EngineTest, SavedMergeReadsBackAsTheSameLines) {
  const struct {
    std::string original, modified;
    uint32_t flags;
    std::string saved;
  } cases[] = {
      {"a\rc\r", "a\n\nc\n", PLX_FLAG_ANY_LINE_END, "a\r\n\nc\r"},
      {"a\rc\r", "a\n\n\nc\n", PLX_FLAG_ANY_LINE_END, "a\r\n\n\nc\r"},
      // A CR that no LF follows stays as it was.
      {"a\rc\r", "a\nb\nc\n", PLX_FLAG_ANY_LINE_END, "a\rb\nc\r"},
      // Only CR LF ends lines here, so an unterminated line that gets a line after it takes
      // CR LF: an LF would join the two.
      {"last", "last\r\nmore", 0, "last\r\nmore"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.modified));
    const uint32_t flags = c.flags;
    PLX_PLX *p = Make3(c.original, c.modified, c.original, flags);
    ASSERT_EQ(Describe(plxcore_plx_auto_merge(p, nullptr)), "ok");
    const std::string out = TempDir() + "/merged";
    ASSERT_EQ(Describe(plxcore_plx_save(p, SVN_PLX_DOC_NDX_ORIGINAL, out.c_str())), "ok");
    EXPECT_EQ(ReadFile(out), c.saved);
    PLX_PLX *back = Make2(ReadFile(out), c.modified, flags);
    EXPECT_EQ(Lines(back, 0), Lines(p, SVN_PLX_DOC_NDX_ORIGINAL));
  }
}

// An empty file has no encoding of its own; text copied into it is saved in the list's first.
TEST_F(EngineTest, EmptyFileSavesInTheFirstEncodingOfTheList) {
  PLX_PLX *p = Make2("", "caf\xC3\xA9 \xE4\xB8\xAD\n", PLX_FLAG_ANY_LINE_END);
  ASSERT_EQ(Describe(plxcore_plx_insert_change(p, 1, 0, ChangeAt(p, 1, 1), 0)), "ok");
  const std::string out = TempDir() + "/was-empty";
  ASSERT_EQ(Describe(plxcore_plx_save(p, 0, out.c_str())), "ok");
  EXPECT_EQ(ReadFile(out), "caf\xC3\xA9 \xE4\xB8\xAD\n");
}

TEST_F(EngineTest, SavesReplaceTheFileKeepingItsModeAndRefuseReadOnlyFiles) {
  PLX_PLX *p = Make2("a\r\nb\r\n", "a\r\nB\r\n", 0);
  ASSERT_EQ(Describe(plxcore_plx_replace_change(p, 1, 0, ChangeAt(p, 1, 2))), "ok");
  const std::string target = WriteFile("target", "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(stat(target.c_str(), &before), 0);
  ASSERT_EQ(Describe(plxcore_plx_save(p, 0, target.c_str())), "ok");
  struct stat after {};
  ASSERT_EQ(stat(target.c_str(), &after), 0);
  EXPECT_EQ(ReadFile(target), "a\r\nB\r\n");
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file renamed over the old one
  EXPECT_EQ(Modified(p, 0), 0);

  ASSERT_EQ(Describe(plxcore_plx_undo(p)), "ok");
  const std::string locked = WriteFile("locked", "keep");
  ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
  EXPECT_EQ(Describe(plxcore_plx_save(p, 0, locked.c_str())), "20014 Cannot write file");
  EXPECT_EQ(ReadFile(locked), "keep");
  EXPECT_EQ(Modified(p, 0), 1);
  // A character that the file's encoding cannot hold: the file stays as it was.
  PLX_PLX *latin1 = Make2("caf\xE9\n", "caf\xC3\xA9\n\xE4\xB8\xAD\n", PLX_FLAG_ANY_LINE_END);
  ASSERT_EQ(Describe(plxcore_plx_insert_change(latin1, 1, 0, ChangeAt(latin1, 1, 2), 1)), "ok");
  const std::string kept = WriteFile("kept", "keep");
  EXPECT_EQ(Describe(plxcore_plx_save(latin1, 0, kept.c_str())), "20014 Cannot write file");
  EXPECT_EQ(ReadFile(kept), "keep");
  const std::string nowhere = TempDir() + "/no/such/folder/file";
  EXPECT_EQ(Describe(plxcore_plx_save(p, 0, nowhere.c_str())), "20014 Cannot write file");
  EXPECT_EQ(Modified(p, 0), 1);
}

}  // namespace
