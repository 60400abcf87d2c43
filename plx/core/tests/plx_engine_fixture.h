#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plxcore.h"

namespace plxtest {

// One fragment as a walk reports it.
struct Frag {
  int kind;
  uint32_t word;
  int64_t mark;
  std::u16string text;
};

// Starts and ends the engine around each test, as the embedding interface does around a run.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { plxcore_initialize(); }
  void TearDown() override {
    for (PLX_PLX *p : made_) svn_error_clear(plxcore_plx_destroy(p));
    plx_set_charset_list(nullptr);
    plxcore_terminate();
  }
  // Creates from texts written to files; fails the test on an error.
  PLX_PLX *Make2(const std::string &a, const std::string &b, uint32_t flags, int threshold = 0);
  PLX_PLX *Make3(const std::string &o, const std::string &m, const std::string &l, uint32_t flags,
                 int threshold = 0);
  PLX_PLX *Keep(PLX_PLX *p) {
    made_.push_back(p);
    return p;
  }

  // A file name of its own for each file a test writes.
  std::string NextName();

  std::vector<PLX_PLX *> made_;
  int files_ = 0;
};

std::vector<Frag> Walk(PLX_PLX *plx, int ndx, int64_t line = 1);
// The lines of a document as UTF-8 text (ASCII in the tests).
std::vector<std::string> Lines(PLX_PLX *plx, int ndx);
// "word:text" of each line, text fragments joined, e.g. "20000020:abc".
std::vector<std::string> LineWords(PLX_PLX *plx, int ndx);
// The text fragments of a line with their words, e.g. "60000001:a|60000020:b".
std::string TextRuns(PLX_PLX *plx, int ndx, int64_t line);
// Every fragment of a document from line 1 in order, separated by spaces: a letter for the kind
// (B change begin, E change end, S line start, L line end, T text) and the word in hex, text
// fragments followed by ":" and their text; e.g. "B20000020 S60000001 T60000001:a L60000001 E20000020".
std::string Fragments(PLX_PLX *plx, int ndx);
// The begin mark of the change that line `line` of document ndx stands in.
int64_t ChangeAt(PLX_PLX *plx, int ndx, int64_t line);
int64_t Count(PLX_PLX *plx, int which);
std::string Hex(uint32_t v);

}  // namespace plxtest
