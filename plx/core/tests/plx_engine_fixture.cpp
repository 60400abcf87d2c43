#include "plx_engine_fixture.h"

#include <cstdio>

#include "plx_test_support.h"

namespace plxtest {

std::string EngineTest::NextName() {
  // Appended rather than built with +, about which GCC 12 warns wrongly in optimised builds
  // (as in Fragments below).
  std::string name = "f";
  name += std::to_string(files_++);
  return name;
}

PLX_PLX *EngineTest::Make2(const std::string &a, const std::string &b, uint32_t flags, int threshold) {
  std::string pa = WriteFile(NextName(), a);
  std::string pb = WriteFile(NextName(), b);
  PLX_PLX *p = nullptr;
  EXPECT_EQ(Describe(plxcore_plx_create2(&p, pa.c_str(), pb.c_str(), flags, threshold)), "ok");
  return Keep(p);
}

PLX_PLX *EngineTest::Make3(const std::string &o, const std::string &m, const std::string &l, uint32_t flags,
                           int threshold) {
  std::string po = WriteFile(NextName(), o);
  std::string pm = WriteFile(NextName(), m);
  std::string pl = WriteFile(NextName(), l);
  PLX_PLX *p = nullptr;
  EXPECT_EQ(Describe(plxcore_plx_create3(&p, po.c_str(), pm.c_str(), pl.c_str(), flags, threshold)), "ok");
  return Keep(p);
}

namespace {
int Collect(void *user, int kind, apr_uint32_t word, apr_int64_t mark, apr_int64_t length, const plx_char_t *text) {
  auto *out = static_cast<std::vector<Frag> *>(user);
  Frag f{kind, word, mark, {}};
  if (text) f.text.assign(reinterpret_cast<const char16_t *>(text), static_cast<size_t>(length));
  out->push_back(f);
  return 1;
}
std::string Narrow(const std::u16string &s) { return std::string(s.begin(), s.end()); }
}  // namespace

std::vector<Frag> Walk(PLX_PLX *plx, int ndx, int64_t line) {
  std::vector<Frag> out;
  EXPECT_EQ(Describe(plxcore_plx_enum_from_line(plx, ndx, Collect, line, &out)), "ok");
  return out;
}

std::string Hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

std::vector<std::string> Lines(PLX_PLX *plx, int ndx) {
  std::vector<std::string> lines;
  std::u16string cur;
  for (const Frag &f : Walk(plx, ndx)) {
    if (f.kind == PLX_FRAGMENT_TEXT) cur += f.text;
    if (f.kind == PLX_FRAGMENT_LINE_END) {
      lines.push_back(Narrow(cur));
      cur.clear();
    }
  }
  return lines;
}

std::vector<std::string> LineWords(PLX_PLX *plx, int ndx) {
  std::vector<std::string> lines;
  std::u16string cur;
  uint32_t word = 0;
  for (const Frag &f : Walk(plx, ndx)) {
    if (f.kind == PLX_FRAGMENT_LINE_START) word = f.word;
    if (f.kind == PLX_FRAGMENT_TEXT) cur += f.text;
    if (f.kind == PLX_FRAGMENT_LINE_END) {
      lines.push_back(Hex(word) + ":" + Narrow(cur));
      cur.clear();
    }
  }
  return lines;
}

std::string TextRuns(PLX_PLX *plx, int ndx, int64_t line) {
  std::string out;
  for (const Frag &f : Walk(plx, ndx, line)) {
    if (f.kind == PLX_FRAGMENT_LINE_END) break;
    if (f.kind != PLX_FRAGMENT_TEXT) continue;
    if (!out.empty()) out += "|";
    out += Hex(f.word) + ":" + Narrow(f.text);
  }
  return out;
}

std::string Fragments(PLX_PLX *plx, int ndx) {
  static const char kLetters[] = "$TLSBE";
  std::string out;
  for (const Frag &f : Walk(plx, ndx)) {
    if (f.kind == PLX_FRAGMENT_END) break;
    if (!out.empty()) out += " ";
    out += kLetters[f.kind];
    out += Hex(f.word);
    if (f.kind == PLX_FRAGMENT_TEXT) {
      out += ":";
      out += Narrow(f.text);
    }
  }
  return out;
}

int64_t ChangeAt(PLX_PLX *plx, int ndx, int64_t line) {
  apr_int64_t begin = 0;
  int found = 0;
  EXPECT_EQ(Describe(plxcore_plx_get_marks_at_line(plx, ndx, line, nullptr, &begin, nullptr, &found)), "ok");
  EXPECT_EQ(found, 1) << "line " << line << " of document " << ndx;
  return begin;
}

int64_t Count(PLX_PLX *plx, int which) {
  apr_int64_t v = -1;
  EXPECT_EQ(Describe(plxcore_plx_get_count(plx, which, &v)), "ok");
  return v;
}

}  // namespace plxtest
