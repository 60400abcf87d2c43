#pragma once

#include <optional>

namespace plxmgui {

// The window command codes that toolbars, menus, views and panels share.
enum CommandCode {
  kCmdCut = 1001,
  kCmdCopy = 1002,
  kCmdPaste = 1003,
  kCmdUndo = 1004,
  kCmdRedo = 1005,
  kCmdOpenPair = 1006,
  kCmdSave = 1007,
  kCmdSaveAs = 1008,
  kCmdSaveAll = 1009,
  kCmdPrint = 1010,
  kCmdHelp = 1011,
  kCmdFind = 1012,
  kCmdReload = 1013,
  kCmdOptions = 1014,
  kCmdOptionsChanged = 1015,
  kCmdNextChange = 1016,
  kCmdPrevChange = 1017,
  kCmdNextConflict = 1018,
  kCmdPrevConflict = 1019,
  kCmdTabWidth2 = 1020,
  kCmdTabWidth4 = 1021,
  kCmdTabWidth8 = 1022,
  kCmdMergeAll = 1023,
  kCmdReadOnlyIndicator = 1024,
  kCmdModifiedIndicator = 1025,
  kCmdHideIdentical = 1026,
  kCmdHideSingletons = 1027,
  kCmdSelectAll = 1028,
  kCmdHideFolders = 1029,
};

// The tooltip of a command code (UTF-8); null outside 1001-1029.
const char* CommandTooltip(int code);

// The window command an interface command (PLXMGUI_CMD_*) runs. Nothing for cut and paste,
// which the tool does not support, and for reload and options, which the main window runs itself.
std::optional<int> WindowCommandOf(int interfaceCommand);

}  // namespace plxmgui
