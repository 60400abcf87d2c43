#include "menu_commands.h"

#include "plxmgui.h"
#include "plxmgui_commands.h"

namespace plxm {

namespace {

using plxmgui::CommandTooltip;

// An item that runs an interface command shows the command's text from the shared table.
MenuItem Run(int command, int interfaceCommand, int windowCode) {
  return {command, CommandTooltip(windowCode), interfaceCommand};
}

const MenuItem kSeparatorItem{kSeparator, "", std::nullopt};

const MenuItem kFileMenu[] = {
    {kMenuNewDiff, "比较两个文件(&2)...", std::nullopt, "Ctrl+2"},
    {kMenuNewMerge, "合并三个文件(&3)...", std::nullopt, "Ctrl+3"},
    {kMenuNewFolderDiff, "比较两个文件夹(&O)...", std::nullopt, "Ctrl+O"},
    kSeparatorItem,
    Run(kMenuSave, PLXMGUI_CMD_SAVE, plxmgui::kCmdSave),
    Run(kMenuSaveAs, PLXMGUI_CMD_SAVE_AS, plxmgui::kCmdSaveAs),
    Run(kMenuSaveAll, PLXMGUI_CMD_SAVE_ALL, plxmgui::kCmdSaveAll),
    kSeparatorItem,
    Run(kMenuReload, PLXMGUI_CMD_RELOAD, plxmgui::kCmdReload),
    kSeparatorItem,
    {kMenuClose, "关闭(&C)", std::nullopt},
};

const MenuItem kEditMenu[] = {
    Run(kMenuUndo, PLXMGUI_CMD_UNDO, plxmgui::kCmdUndo),
    Run(kMenuRedo, PLXMGUI_CMD_REDO, plxmgui::kCmdRedo),
    kSeparatorItem,
    Run(kMenuCopy, PLXMGUI_CMD_COPY, plxmgui::kCmdCopy),
    Run(kMenuSelectAll, PLXMGUI_CMD_SELECT_ALL, plxmgui::kCmdSelectAll),
};

const MenuItem kMergeMenu[] = {
    Run(kMenuNextChange, PLXMGUI_CMD_NEXT_CHANGE, plxmgui::kCmdNextChange),
    Run(kMenuPrevChange, PLXMGUI_CMD_PREV_CHANGE, plxmgui::kCmdPrevChange),
    Run(kMenuNextConflict, PLXMGUI_CMD_NEXT_CONFLICT, plxmgui::kCmdNextConflict),
    Run(kMenuPrevConflict, PLXMGUI_CMD_PREV_CONFLICT, plxmgui::kCmdPrevConflict),
    kSeparatorItem,
    Run(kMenuMergeAll, PLXMGUI_CMD_MERGE_ALL, plxmgui::kCmdMergeAll),
};

const MenuItem kToolsMenu[] = {
    Run(kMenuOptions, PLXMGUI_CMD_OPTIONS, plxmgui::kCmdOptions),
};

const MenuItem kHelpMenu[] = {
    {kMenuHelp, "帮助(&H)", std::nullopt, "F1"},
    {kMenuAbout, "关于 Orrick Twinmend(&A)...", std::nullopt},
};

const Menu kMenus[] = {
    {"文件(&F)", kFileMenu}, {"编辑(&E)", kEditMenu}, {"合并(&M)", kMergeMenu},
    {"工具(&T)", kToolsMenu}, {"帮助(&H)", kHelpMenu},
};

}  // namespace

std::span<const Menu> Menus() { return kMenus; }

}  // namespace plxm
