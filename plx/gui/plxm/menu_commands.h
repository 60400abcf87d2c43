#pragma once

#include <optional>
#include <span>

namespace plxm {

// The top-level window's menu commands.
enum MenuCommand {
  kMenuClose = 3102,
  kMenuNewDiff = 3103,
  kMenuAbout = 3104,
  kMenuNewMerge = 3105,
  kMenuNewFolderDiff = 3106,
  kMenuSave = 3110,
  kMenuSaveAs = 3111,
  kMenuHelp = 3112,
  kMenuReload = 3115,
  kMenuUndo = 3116,
  kMenuRedo = 3117,
  kMenuCopy = 3118,
  kMenuNextChange = 3119,
  kMenuPrevChange = 3120,
  kMenuOptions = 3121,
  kMenuMergeAll = 3122,
  kMenuSelectAll = 3123,
  kMenuSaveAll = 3125,
  kMenuNextConflict = 3127,
  kMenuPrevConflict = 3128,
};

// One item of a menu: its command, its text, for the items that run a command of the embedded
// main window that interface command (PLXMGUI_CMD_*), and its key. The command kSeparator stands
// for a separator line.
struct MenuItem {
  int command;
  const char* text;
  std::optional<int> interfaceCommand;
  const char* shortcut = nullptr;
};
inline constexpr int kSeparator = 0;

struct Menu {
  const char* title;
  std::span<const MenuItem> items;
};

// The menus in menu-bar order.
std::span<const Menu> Menus();

}  // namespace plxm
