#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace plxmgui {

// The items of the change menus; each id is also its text's id.
enum ChangeMenuItem {
  kItemInsertOther = 100,
  kItemInsertAfterOther = 101,
  kItemInsertBeforeOther = 102,
  kItemInsertRight = 103,
  kItemInsertAfterRight = 104,
  kItemInsertBeforeRight = 105,
  kItemInsertLeft = 106,
  kItemInsertAfterLeft = 107,
  kItemInsertBeforeLeft = 108,
  kItemDelete = 109,
  kItemReplaceOther = 110,
  kItemReplaceRight = 111,
  kItemReplaceLeft = 112,
  kItemSave = 113,
  kItemCopyChange = 114,
  kItemCopySelection = 115,
  kItemSaveAs = 117,
  kItemUndo = 118,
  kItemRedo = 119,
};

// What one click on a change asks for: the clicked side (ndx, the source), the other side of the
// gutter (ndxOther, the destination; SVN_PLX_DOC_NDX_UNSPECIFIED when there is none), the
// change's mark word on the clicked side, and what the document allows.
struct ChangeMenuRequest {
  int ndx;
  int ndxOther;
  std::uint32_t markWord;
  bool selection = false;  // the click lies inside the pane's selection
  std::function<bool(int ndx)> writable;
  bool canUndo = false;
  bool canRedo = false;
};

// One line of a menu: an item with its text and whether it can be chosen, or a separator (id 0).
struct ChangeMenuEntry {
  int id;
  const char* text;
  bool enabled;
};

struct ChangeMenu {
  std::vector<ChangeMenuEntry> entries;
  int defaultItem = 0;  // the first default candidate added, 0 when none
  bool defaultEnabled = false;
};

// The menu for the request's mark word; empty for a word without a menu (a side without lines).
ChangeMenu BuildChangeMenu(const ChangeMenuRequest& request);
// The item a plain left click runs: the default when there is one and it can be chosen, else 0.
int DefaultChangeItem(const ChangeMenuRequest& request);

// The destination of a text pane's menu: in a diff the other file; from a side of a merge the
// merge result; from the merge result the side that alone made the change, else none
// (SVN_PLX_DOC_NDX_UNSPECIFIED: a change both sides made, or a conflict).
int PaneMenuDestination(int nrDocs, int ndx, std::uint32_t markWord);

}  // namespace plxmgui
