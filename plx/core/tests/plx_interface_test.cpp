#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plx_engine_fixture.h"
#include "plx_test_support.h"

namespace {

using plxtest::Count;
using plxtest::Describe;
using plxtest::EngineTest;
using plxtest::Walk;

int Stop(void *, int, apr_uint32_t, apr_int64_t, apr_int64_t, const plx_char_t *) { return 0; }
void Ignore(void *, int) {}

TEST_F(EngineTest, EveryCheckRefusesWithInvalidArgument) {
  PLX_PLX *p = Make2("a\r\nb\r\n", "a\r\nc\r\n", 0);
  PLX_PLX *stale = nullptr;
  {
    PLX_PLX *q = Make2("x", "x", 0);
    made_.pop_back();
    ASSERT_EQ(Describe(plxcore_plx_destroy(q)), "ok");
    stale = q;
  }
  int not_an_object = 0x12344321;  // even a matching magic number is no handle
  PLX_PLX *foreign = reinterpret_cast<PLX_PLX *>(&not_an_object);
  apr_int64_t v = 0;
  int flag = 0;
  int user = 0;
  const std::vector<std::pair<const char *, std::function<svn_error_t *()>>> calls = {
      {"null handle", [&] { return plxcore_plx_get_line_count(nullptr, 0, &v); }},
      {"destroyed handle", [&] { return plxcore_plx_get_line_count(stale, 0, &v); }},
      {"foreign pointer", [&] { return plxcore_plx_destroy(foreign); }},
      {"index 2 of a two-way object", [&] { return plxcore_plx_get_line_count(p, 2, &v); }},
      {"negative index", [&] { return plxcore_plx_get_mark_line(p, -1, 1, &v, &flag); }},
      {"tab width 0", [&] { return plxcore_plx_get_max_line_width(p, 0, 0, &v); }},
      {"negative tab width", [&] { return plxcore_plx_get_max_line_width(p, 0, -4, &v); }},
      {"null callback", [&] { return plxcore_plx_enum_from_line(p, 0, nullptr, 1, nullptr); }},
      {"line beyond the end", [&] { return plxcore_plx_enum_from_line(p, 0, Stop, 4, nullptr); }},
      {"line 0", [&] { return plxcore_plx_enum_from_line(p, 0, Stop, 0, nullptr); }},
      {"unknown mark", [&] { return plxcore_plx_enum_from_mark(p, 0, Stop, 999, nullptr); }},
      {"counter 4", [&] { return plxcore_plx_get_count(p, 4, &v); }},
      {"counter -1", [&] { return plxcore_plx_get_count(p, -1, &v); }},
      {"null counter out", [&] { return plxcore_plx_get_count(p, 0, nullptr); }},
      {"null observer", [&] { return plxcore_plx_add_recompute_observer(p, nullptr, &user); }},
      {"null observer user", [&] { return plxcore_plx_add_edit_observer(p, Ignore, nullptr); }},
      {"removing an unknown observer", [&] { return plxcore_plx_remove_edit_observer(p, &user); }},
      {"create without out handle", [&] { return plxcore_plx_create2(nullptr, "a", "b", 0, 0); }},
  };
  for (const auto &[what, call] : calls) EXPECT_EQ(Describe(call()), "20014 Invalid argument") << what;
  // Null outs of the queries are skipped, not refused.
  EXPECT_EQ(Describe(plxcore_plx_get_line_count(p, 0, nullptr)), "ok");
  EXPECT_EQ(Describe(plxcore_plx_get_marks_at_line(p, 0, 1, nullptr, nullptr, nullptr, nullptr)), "ok");
  // The line after the last one exists as a start (the end of the document).
  EXPECT_EQ(Describe(plxcore_plx_enum_from_line(p, 0, Stop, 3, nullptr)), "ok");
}

// Each user of the engine starts and ends it; only the last end takes the global pool, and with
// it every object still alive.
TEST(EngineLifetime, InitialiseAndTerminateAreCounted) {
  const std::string a = plxtest::WriteFile("lifetime", "x\r\n");
  plxcore_initialize();
  plxcore_initialize();
  PLX_PLX *p = nullptr;
  ASSERT_EQ(Describe(plxcore_plx_create2(&p, a.c_str(), a.c_str(), 0, 0)), "ok");
  plxcore_terminate();
  apr_int64_t n = 0;
  EXPECT_EQ(Describe(plxcore_plx_get_line_count(p, 0, &n)), "ok");
  EXPECT_EQ(n, 1);
  PLX_PLX *q = nullptr;
  ASSERT_EQ(Describe(plxcore_plx_create2(&q, a.c_str(), a.c_str(), 0, 0)), "ok");
  EXPECT_EQ(Describe(plxcore_plx_destroy(q)), "ok");
  plxcore_terminate();
  EXPECT_EQ(Describe(plxcore_plx_get_line_count(p, 0, &n)), "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_create2(&q, a.c_str(), a.c_str(), 0, 0)), "20014 Cannot allocate PLX_PLX");
  EXPECT_EQ(q, nullptr);
  // A terminate too many does nothing; the engine starts again.
  plxcore_terminate();
  plxcore_initialize();
  ASSERT_EQ(Describe(plxcore_plx_create2(&q, a.c_str(), a.c_str(), 0, 0)), "ok");
  EXPECT_EQ(Describe(plxcore_plx_destroy(q)), "ok");
  plxcore_terminate();
}

TEST_F(EngineTest, ErrorsNameTheirSourceFileAndLine) {
  svn_error_t *a = plxcore_plx_get_count(nullptr, 0, nullptr);
  svn_error_t *b = plxcore_plx_get_count(Make2("", "", 0), 9, nullptr);
  ASSERT_TRUE(a && b);
  EXPECT_STREQ(a->file, "libplxcore.cpp");
  EXPECT_GT(a->line, 0);
  EXPECT_NE(a->line, b->line);
  svn_error_clear(a);
  svn_error_clear(b);
}

struct Seen {
  std::vector<int> ndx;
};
void Record(void *user, int ndx) { static_cast<Seen *>(user)->ndx.push_back(ndx); }

TEST_F(EngineTest, ObserversAreCalledPerDocumentAndRegisteredOnce) {
  PLX_PLX *p = Make3("a\r\n", "a\r\n", "b\r\n", 0);
  Seen first, second;
  ASSERT_EQ(Describe(plxcore_plx_add_recompute_observer(p, Record, &first)), "ok");
  EXPECT_EQ(Describe(plxcore_plx_add_recompute_observer(p, Record, &first)), "20014 Invalid argument");
  ASSERT_EQ(Describe(plxcore_plx_add_recompute_observer(p, Record, &second)), "ok");
  ASSERT_EQ(Describe(plxcore_plx_set_flags(p, PLX_FLAG_INTRALINE)), "ok");
  EXPECT_EQ(first.ndx, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(second.ndx, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(Describe(plxcore_plx_remove_recompute_observer(p, &first)), "ok");
  ASSERT_EQ(Describe(plxcore_plx_set_flags(p, 0)), "ok");
  EXPECT_EQ(first.ndx.size(), 3u);
  EXPECT_EQ(second.ndx.size(), 6u);
  // The same user value may stand on the other list.
  EXPECT_EQ(Describe(plxcore_plx_add_edit_observer(p, Record, &second)), "ok");
}

struct Reentrant {
  PLX_PLX *plx;
  std::string set_flags, destroy;
};
void Reenter(void *user, int ndx) {
  auto *r = static_cast<Reentrant *>(user);
  if (ndx != 0) return;
  r->set_flags = Describe(plxcore_plx_set_flags(r->plx, 0));
  r->destroy = Describe(plxcore_plx_destroy(r->plx));
  // Removing itself in the middle of a notification is allowed.
  svn_error_clear(plxcore_plx_remove_recompute_observer(r->plx, user));
}

TEST_F(EngineTest, ObserversCannotChangeTheObjectThatNotifiesThem) {
  PLX_PLX *p = Make2("a", "b", 0);
  Reentrant r{p, "", ""};
  ASSERT_EQ(Describe(plxcore_plx_add_recompute_observer(p, Reenter, &r)), "ok");
  ASSERT_EQ(Describe(plxcore_plx_set_flags(p, 0)), "ok");
  EXPECT_EQ(r.set_flags, "20014 Invalid argument");
  EXPECT_EQ(r.destroy, "20014 Invalid argument");
  EXPECT_EQ(Describe(plxcore_plx_add_recompute_observer(p, Record, &r)), "ok");
}

TEST_F(EngineTest, MarksAroundLinesAndLinesOfMarks) {
  PLX_PLX *p = Make2("a\r\nb\r\nc\r\n", "a\r\nX\r\nc\r\n", 0);
  apr_int64_t lm = 0, bm = 0, em = 0, line = 0;
  int found = 0;
  ASSERT_EQ(Describe(plxcore_plx_get_marks_at_line(p, 1, 2, &lm, &bm, &em, &found)), "ok");
  ASSERT_EQ(found, 1);
  EXPECT_LT(bm, lm);
  EXPECT_GT(em, lm);
  ASSERT_EQ(Describe(plxcore_plx_get_mark_line(p, 0, lm, &line, &found)), "ok");
  EXPECT_EQ(found, 0);  // changed lines have a number per document
  ASSERT_EQ(Describe(plxcore_plx_get_mark_line(p, 1, lm, &line, &found)), "ok");
  EXPECT_EQ(line, 2);
  apr_uint32_t word = 0;
  ASSERT_EQ(Describe(plxcore_plx_get_mark_info(p, 1, lm, &bm, &word, &found)), "ok");
  EXPECT_EQ(word, 0x20000020u);
  // The change-begin number is shared by both documents: the walk from it starts at the change.
  auto collect = [](void *u, int kind, apr_uint32_t, apr_int64_t, apr_int64_t, const plx_char_t *) {
    static_cast<std::vector<int> *>(u)->push_back(kind);
    return kind == PLX_FRAGMENT_CHANGE_END ? 0 : 1;
  };
  std::vector<int> kinds;
  ASSERT_EQ(Describe(plxcore_plx_enum_from_mark(p, 0, collect, bm, &kinds)), "ok");
  EXPECT_EQ(kinds, (std::vector<int>{PLX_FRAGMENT_CHANGE_BEGIN, PLX_FRAGMENT_LINE_START, PLX_FRAGMENT_TEXT,
                                     PLX_FRAGMENT_LINE_END, PLX_FRAGMENT_CHANGE_END}));
  ASSERT_EQ(Describe(plxcore_plx_get_marks_at_line(p, 1, 9, &lm, &bm, &em, &found)), "ok");
  EXPECT_EQ(found + lm + bm + em, 0);
  EXPECT_EQ(Count(p, 2), 1);
}

// Most lines are kept whole and expanded only when something needs their parts, which no caller
// may notice: every number a walk reports starts a walk at its own fragment and names its line,
// and the walk of the whole document is the same after all those look-ups.
TEST_F(EngineTest, EveryNumberStartsAWalkAtItsFragment) {
  const struct {
    std::vector<std::string> texts;
    uint32_t flags;
  } cases[] = {
      {{"a\r\n\r\nb\r\nc\r\n", "a\r\n\r\nB\r\nc\r\nd"}, 0},
      {{"one two\r\nsame\r\n\r\n", "one too\r\nsame\r\nnew\r\n\r\n"}, PLX_FLAG_INTRALINE},
      {{"a\r\nb\r\nc\r\n\r\n", "a\r\nB\r\nc\r\n\r\n", "a\r\nb\r\nC\r\n\r\nz\r\n"}, PLX_FLAG_INTRALINE},
      {{"a\r\nb\r\n", "a\r\nx\r\n", "a\r\ny\r\n"}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.texts[1]);
    PLX_PLX *p = c.texts.size() == 2 ? Make2(c.texts[0], c.texts[1], c.flags)
                                     : Make3(c.texts[0], c.texts[1], c.texts[2], c.flags);
    for (int ndx = 0; ndx < int(c.texts.size()); ++ndx) {
      const std::vector<plxtest::Frag> all = Walk(p, ndx);
      apr_int64_t line = 1;
      for (const plxtest::Frag &f : all) {
        if (f.mark < 0) continue;
        auto first = [](void *u, int kind, apr_uint32_t word, apr_int64_t mark, apr_int64_t, const plx_char_t *) {
          *static_cast<plxtest::Frag *>(u) = plxtest::Frag{kind, word, mark, {}};
          return 0;
        };
        plxtest::Frag got{-1, 0, -1, {}};
        ASSERT_EQ(Describe(plxcore_plx_enum_from_mark(p, ndx, first, f.mark, &got)), "ok");
        EXPECT_EQ(got.kind, f.kind) << f.mark;
        EXPECT_EQ(got.mark, f.mark);
        EXPECT_EQ(got.word, f.word) << f.mark;
        apr_int64_t mark_line = 0;
        int found = 0;
        ASSERT_EQ(Describe(plxcore_plx_get_mark_line(p, ndx, f.mark, &mark_line, &found)), "ok");
        EXPECT_EQ(found, 1);
        EXPECT_EQ(mark_line, line) << f.mark;
        if (f.kind == PLX_FRAGMENT_LINE_END) ++line;
      }
      const std::vector<plxtest::Frag> again = Walk(p, ndx);
      ASSERT_EQ(again.size(), all.size());
      for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(again[i].kind, all[i].kind);
        EXPECT_EQ(again[i].mark, all[i].mark);
        EXPECT_EQ(again[i].word, all[i].word);
        EXPECT_EQ(again[i].text, all[i].text);
      }
    }
  }
}

// Look-ups by line and by number start from the place the last one ended, forwards or backwards,
// so that a view near the end of a long document does not walk from its head for every paint.
// Whatever the order of the look-ups, and across edits that insert and remove fragments, a walk
// from line L must be the walk of the whole document after its (L - 1)th line end, and every
// number must name its own line and start a walk at its own fragment.
TEST_F(EngineTest, AWalkFromALineStartsThereWhateverLineWasLookedUpBefore) {
  std::string left, right;
  for (int i = 1; i <= 60; ++i) {
    const std::string line = "line " + std::to_string(i) + "\r\n";
    left += line;
    right += i % 7 == 0 ? "changed " + line : i % 11 == 0 ? "" : line;
    if (i % 13 == 0) right += "new\r\n";
  }
  PLX_PLX *p = Make2(left, right, PLX_FLAG_INTRALINE);
  const auto check = [&](int ndx, const std::vector<int64_t> &lines) {
    const std::vector<plxtest::Frag> all = Walk(p, ndx);
    std::vector<size_t> starts = {0};  // where each line's walk begins in the whole walk
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].kind == PLX_FRAGMENT_LINE_END) starts.push_back(i + 1);
    for (int64_t line : lines) {
      SCOPED_TRACE(line);
      const std::vector<plxtest::Frag> from = Walk(p, ndx, line);
      const size_t start = starts[static_cast<size_t>(line - 1)];
      ASSERT_EQ(from.size(), all.size() - start);
      for (size_t i = 0; i < from.size(); ++i) {
        EXPECT_EQ(from[i].kind, all[start + i].kind);
        EXPECT_EQ(from[i].mark, all[start + i].mark);
        EXPECT_EQ(from[i].text, all[start + i].text);
      }
    }
    // The numbers from both ends inwards, and each line's number by its line from the middle out.
    std::vector<std::pair<int64_t, int64_t>> marks;  // number, line
    int64_t line = 1;
    for (const plxtest::Frag &f : all) {
      if (f.mark >= 0) marks.emplace_back(f.mark, line);
      if (f.kind == PLX_FRAGMENT_LINE_END) ++line;
    }
    for (size_t i = 0; i < marks.size(); ++i) {
      const auto &[mark, mark_line] = marks[i % 2 ? marks.size() - 1 - i / 2 : i / 2];
      apr_int64_t got = 0;
      int found = 0;
      ASSERT_EQ(Describe(plxcore_plx_get_mark_line(p, ndx, mark, &got, &found)), "ok");
      EXPECT_EQ(found, 1) << mark;
      EXPECT_EQ(got, mark_line) << mark;
      const auto first = [](void *u, int, apr_uint32_t, apr_int64_t m, apr_int64_t, const plx_char_t *) {
        *static_cast<apr_int64_t *>(u) = m;
        return 0;
      };
      apr_int64_t walked = -1;
      ASSERT_EQ(Describe(plxcore_plx_enum_from_mark(p, ndx, first, mark, &walked)), "ok");
      EXPECT_EQ(walked, mark);
    }
    // Beyond the end of the document there is nothing to walk from.
    const auto stop = [](void *, int, apr_uint32_t, apr_int64_t, apr_int64_t, const plx_char_t *) { return 0; };
    EXPECT_NE(Describe(plxcore_plx_enum_from_line(p, ndx, stop, static_cast<apr_int64_t>(starts.size()) + 1,
                                                  nullptr)), "ok");
  };
  // Forwards, backwards by a little and by much, from near the head, at the head, at the end.
  const std::vector<int64_t> order = {30, 31, 45, 44, 20, 2, 3, 1, 58, 60, 59, 40, 40, 7, 56};
  check(0, order);
  check(1, order);
  ASSERT_EQ(Describe(plxcore_plx_insert_change(p, 0, 1, plxtest::ChangeAt(p, 0, 14), 1)), "ok");
  check(1, order);
  ASSERT_EQ(Describe(plxcore_plx_undo(p)), "ok");
  check(1, order);
  check(0, {60, 1, 33});
}

// A recomputation reads the documents with the marks of the last one in place; a change at the
// end leaves its change-end mark after the last line, which must not read as one line more.
TEST_F(EngineTest, RecomputingGivesTheSameMarksAndCounts) {
  const struct {
    std::vector<std::string> texts;
  } cases[] = {
      {{"a\r\nb\r\n", "a\r\nc\r\n"}},
      {{"a\r\n\r\nb\r\n", "x\r\ny\r\n"}},
      {{"a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n", "a\r\nb\r\nC\r\n"}},
      {{"a\r\n\r\nb\r\n", "M\r\n", "L\r\n"}},
  };
  for (const auto &c : cases) {
    const auto &t = c.texts;
    PLX_PLX *p = t.size() == 2 ? Make2(t[0], t[1], PLX_FLAG_INTRALINE)
                               : Make3(t[0], t[1], t[2], PLX_FLAG_INTRALINE);
    std::vector<std::vector<std::string>> before;
    for (size_t d = 0; d < t.size(); ++d) before.push_back(plxtest::LineWords(p, static_cast<int>(d)));
    std::vector<int64_t> counts;
    for (int which = 0; which < 4; ++which) counts.push_back(Count(p, which));
    ASSERT_EQ(Describe(plxcore_plx_set_flags(p, PLX_FLAG_INTRALINE)), "ok");
    for (size_t d = 0; d < t.size(); ++d) {
      EXPECT_EQ(plxtest::LineWords(p, static_cast<int>(d)), before[d]) << t[1] << " document " << d;
    }
    for (int which = 0; which < 4; ++which) EXPECT_EQ(Count(p, which), counts[which]) << t[1];
  }
}

}  // namespace
