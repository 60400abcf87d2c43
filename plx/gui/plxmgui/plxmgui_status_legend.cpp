#include "plxmgui_status_legend.h"

#include "plxmgui_colors.h"
#include "plxmgui_document.h"

namespace plxmgui {

std::array<LegendPart, 4> LegendFor(int documentKind) {
  switch (documentKind) {
    case kDocFileDiff:
      return {{{"已删除", kSlotDeleted}, {"已改变", kSlotChanged}, {"插入", kSlotAdded}, {"", 0}}};
    case kDocFileMerge:
      return {{{"已删除", kSlotDeleted},
               {"已改变", kSlotChanged},
               {"插入", kSlotAdded},
               {"冲突", kSlotConflict}}};
    case kDocFolderDiff:
      return {{{"仅左边", kSlotFolderLeftOnly},
               {"差异", kSlotFolderDifferent},
               {"仅右边", kSlotFolderRightOnly},
               {"错误", kSlotFolderError}}};
    default:
      return {{{"", 0}, {"", 0}, {"", 0}, {"", 0}}};
  }
}

}  // namespace plxmgui
