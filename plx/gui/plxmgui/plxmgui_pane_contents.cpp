#include "plxmgui_pane_contents.h"

#include "platform/side_by_side.h"

namespace plxmgui {

namespace {

struct ChangeWalk {
  apr_int64_t line = 1;
  std::vector<PaneChange>* changes;
  std::vector<bool> open;  // per begin mark still open: whether it started an entry
};

int CollectChange(void* user, int kind, apr_uint32_t markWord, apr_int64_t mark, apr_int64_t,
                  const plx_char_t*) {
  auto& walk = *static_cast<ChangeWalk*>(user);
  switch (kind) {
    case PLX_FRAGMENT_LINE_END:
      ++walk.line;
      break;
    case PLX_FRAGMENT_CHANGE_BEGIN: {
      const bool starts = (markWord & PLX_MARK_BIT_LINE_CHANGE) != 0 &&
                          (markWord & PLX_MARK_BIT_INTRALINE) == 0 &&
                          markWord != PLX_MARK_SIDE_UNCHANGED;
      if (starts) walk.changes->push_back({walk.line, walk.line, markWord, mark});
      walk.open.push_back(starts);
      break;
    }
    case PLX_FRAGMENT_CHANGE_END:
      if (!walk.open.empty()) {
        if (walk.open.back()) walk.changes->back().lastLine = walk.line;
        walk.open.pop_back();
      }
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace

PaneContents ReadPaneContents(PLX_PLX* plx, int ndx, int tabWidth) {
  PaneContents contents;
  contents.tabWidth = tabWidth;
  svn_error_clear(plxcore_plx_get_line_count(plx, ndx, &contents.lineCount));
  ChangeWalk walk;
  walk.changes = &contents.changes;
  svn_error_clear(plxcore_plx_enum_from_line(plx, ndx, CollectChange, 1, &walk));
  svn_error_clear(plxcore_plx_get_max_line_width(plx, ndx, tabWidth, &contents.widest));
  return contents;
}

std::vector<PaneContents> ReadPaneContentsSideBySide(PLX_PLX* plx, const std::vector<int>& ndxs, int tabWidth) {
  std::vector<PaneContents> contents(ndxs.size());
  platform::RunSideBySide(ndxs.size(),
                          [&](std::size_t i) { contents[i] = ReadPaneContents(plx, ndxs[i], tabWidth); });
  return contents;
}

}  // namespace plxmgui
