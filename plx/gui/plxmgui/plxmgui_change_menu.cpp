#include "plxmgui_change_menu.h"

#include "plxcore.h"
#include "plxmgui_assert.h"

namespace plxmgui {

namespace {

constexpr int kSeparator = 0;

const char* Text(int id) {
  switch (id) {
    case kItemInsertOther: return "在其它文件插入这个更改(&I)";
    case kItemInsertAfterOther: return "在其它更改后插入这个更改(&A)";
    case kItemInsertBeforeOther: return "在其它更改前插入这个更改(&B)";
    case kItemInsertRight: return "在右边文件插入这个更改";
    case kItemInsertAfterRight: return "在右边文件中的更改后插入这个更改";
    case kItemInsertBeforeRight: return "在右边文件中的更改前插入这个更改";
    case kItemInsertLeft: return "在左边文件中中插入这个更改";
    case kItemInsertAfterLeft: return "在左边文件中的更改后插入这个更改";
    case kItemInsertBeforeLeft: return "在左边文件中的更改前插入这个更改";
    case kItemDelete: return "删除这个更改(&D)";
    case kItemReplaceOther: return "在其它文件中用这个更改替换(&R)";
    case kItemReplaceRight: return "在右边文件中用这个更改替换(&R)";
    case kItemReplaceLeft: return "在左边文件中用这个更改替换(&R)";
    case kItemSave: return "保存文件(&S)";
    case kItemCopyChange: return "复制碎片到剪贴板(&C)";
    case kItemCopySelection: return "复制选择到剪贴板(&C)";
    case kItemSaveAs: return "另存为(&A)...";
    case kItemUndo: return "撤销(&U)";
    case kItemRedo: return "重做(&D)";
    default: return "";
  }
}

bool IsDefaultCandidate(int id) {
  switch (id) {
    case kItemInsertOther:
    case kItemInsertRight:
    case kItemInsertLeft:
    case kItemReplaceOther:
    case kItemReplaceRight:
    case kItemReplaceLeft:
      return true;
    default:
      return false;
  }
}

class Builder {
 public:
  explicit Builder(const ChangeMenuRequest& request) : request_(request) {}

  // Items naming the right file are left out of the left gutter's menu and the other way round.
  void Item(int id) {
    const bool right = id == kItemInsertRight || id == kItemInsertAfterRight ||
                       id == kItemInsertBeforeRight || id == kItemReplaceRight;
    const bool left = id == kItemInsertLeft || id == kItemInsertAfterLeft ||
                      id == kItemInsertBeforeLeft || id == kItemReplaceLeft;
    if (right && request_.ndxOther == SVN_PLX_DOC_NDX_MODIFIED) return;
    if (left && request_.ndxOther == SVN_PLX_DOC_NDX_LATEST) return;
    const bool enabled = Enabled(id, left, right);
    menu_.entries.push_back({id, Text(id), enabled});
    if (IsDefaultCandidate(id) && menu_.defaultItem == 0) {
      menu_.defaultItem = id;
      menu_.defaultEnabled = enabled;
    }
  }
  void Separator() {
    if (!menu_.entries.empty()) menu_.entries.push_back({kSeparator, "", false});
  }
  void SeparatorUnlessOther(int ndx) {
    if (request_.ndxOther != ndx) Separator();
  }
  void Items(std::initializer_list<int> ids) {
    for (int id : ids) Item(id);
  }

  void InsertOther() { Item(kItemInsertOther); }
  void ReplaceOther() { Items({kItemReplaceOther, kItemInsertAfterOther, kItemInsertBeforeOther}); }
  void LeftBlock() {
    Items({kItemReplaceLeft, kItemInsertAfterLeft, kItemInsertBeforeLeft});
    SeparatorUnlessOther(SVN_PLX_DOC_NDX_LATEST);
  }
  void RightBlock() {
    Items({kItemReplaceRight, kItemInsertAfterRight, kItemInsertBeforeRight});
    SeparatorUnlessOther(SVN_PLX_DOC_NDX_MODIFIED);
  }
  void Tail() {
    Item(kItemDelete);
    Separator();
    Items({kItemUndo, kItemRedo});
    Separator();
    Items({kItemSave, kItemSaveAs});
    Item(kItemCopyChange);
  }
  void UndoSave() {
    Separator();
    Items({kItemUndo, kItemRedo});
    Separator();
    Items({kItemSave, kItemSaveAs});
  }

  bool Requires(bool condition) { return PLXMGUI_ASSERT(condition); }
  ChangeMenu Take() { return std::move(menu_); }

 private:
  bool Enabled(int id, bool left, bool right) const {
    const auto writable = [this](int ndx) { return request_.writable && request_.writable(ndx); };
    if (left) return writable(SVN_PLX_DOC_NDX_MODIFIED);
    if (right) return writable(SVN_PLX_DOC_NDX_LATEST);
    switch (id) {
      case kItemInsertOther:
      case kItemInsertAfterOther:
      case kItemInsertBeforeOther:
      case kItemReplaceOther:
        return request_.ndxOther != SVN_PLX_DOC_NDX_UNSPECIFIED && writable(request_.ndxOther);
      case kItemDelete:
      case kItemSave:
        return writable(request_.ndx);
      case kItemCopySelection: return request_.selection;
      case kItemUndo: return request_.canUndo;
      case kItemRedo: return request_.canRedo;
      default: return true;
    }
  }

  const ChangeMenuRequest& request_;
  ChangeMenu menu_;
};

}  // namespace

ChangeMenu BuildChangeMenu(const ChangeMenuRequest& request) {
  Builder b(request);
  const int ndx = request.ndx;
  const int other = request.ndxOther;
  const bool fromOriginal = ndx == SVN_PLX_DOC_NDX_ORIGINAL;
  switch (request.markWord) {
    case PLX_MARK_COMMON:
    case PLX_MARK_SIDE_UNCHANGED:
      b.UndoSave();
      b.Item(kItemCopySelection);
      break;
    case PLX_MARK_MODIFIED_DELETED:
    case PLX_MARK_LATEST_DELETED:
      if (!b.Requires(fromOriginal && other == (request.markWord == PLX_MARK_MODIFIED_DELETED
                                                     ? SVN_PLX_DOC_NDX_MODIFIED
                                                     : SVN_PLX_DOC_NDX_LATEST)))
        break;
      [[fallthrough]];
    case PLX_MARK_ONLY_HERE:
    case PLX_MARK_SIDE_ONLY_HERE:
    case PLX_MARK_SIDE_CONFLICT_ONLY_HERE:
      b.InsertOther();
      b.Tail();
      break;
    case PLX_MARK_MODIFIED_CHANGED:
    case PLX_MARK_LATEST_CHANGED:
      if (!b.Requires(fromOriginal && other == (request.markWord == PLX_MARK_MODIFIED_CHANGED
                                                     ? SVN_PLX_DOC_NDX_MODIFIED
                                                     : SVN_PLX_DOC_NDX_LATEST)))
        break;
      [[fallthrough]];
    case PLX_MARK_CHANGED:
    case PLX_MARK_CHAR_EQUAL:
    case PLX_MARK_CHAR_CHANGED:
    case PLX_MARK_CHAR_ONLY_HERE:
    case PLX_MARK_SIDE_CHANGED:
    case PLX_MARK_SIDE_CONFLICT_CHANGED:
      b.ReplaceOther();
      b.Tail();
      break;
    case PLX_MARK_BOTH_DELETED:
      if (!b.Requires(fromOriginal)) break;
      b.Items({kItemInsertLeft, kItemInsertRight});
      b.Tail();
      break;
    case PLX_MARK_BOTH_CHANGED:
    case PLX_MARK_CONFLICT_CHANGED:
      if (!b.Requires(fromOriginal)) break;
      b.LeftBlock();
      b.RightBlock();
      b.Tail();
      break;
    case PLX_MARK_CONFLICT_LATEST_DELETED:
      if (!b.Requires(fromOriginal)) break;
      b.LeftBlock();
      b.Item(kItemInsertRight);
      b.SeparatorUnlessOther(SVN_PLX_DOC_NDX_MODIFIED);
      b.Tail();
      break;
    case PLX_MARK_CONFLICT_MODIFIED_DELETED:
      if (!b.Requires(fromOriginal)) break;
      b.Item(kItemInsertLeft);
      b.SeparatorUnlessOther(SVN_PLX_DOC_NDX_LATEST);
      b.RightBlock();
      b.Tail();
      break;
    default:
      break;  // a side without lines offers nothing
  }
  return b.Take();
}

int DefaultChangeItem(const ChangeMenuRequest& request) {
  const ChangeMenu menu = BuildChangeMenu(request);
  return menu.defaultEnabled ? menu.defaultItem : 0;
}

int PaneMenuDestination(int nrDocs, int ndx, std::uint32_t markWord) {
  if (nrDocs < 3) return ndx == 0 ? 1 : 0;
  if (ndx != SVN_PLX_DOC_NDX_ORIGINAL) return SVN_PLX_DOC_NDX_ORIGINAL;
  const bool byModified = (markWord & PLX_MARK_BIT_MODIFIED) != 0;
  const bool byLatest = (markWord & PLX_MARK_BIT_LATEST) != 0;
  if (byModified && !byLatest) return SVN_PLX_DOC_NDX_MODIFIED;
  if (byLatest && !byModified) return SVN_PLX_DOC_NDX_LATEST;
  return SVN_PLX_DOC_NDX_UNSPECIFIED;
}

}  // namespace plxmgui
