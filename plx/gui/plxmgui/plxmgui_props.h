#pragma once

#include <array>
#include <cstdint>

namespace plxmgui {

class GlobalProps;

// One main window's own copy of the settings it lets the user change for that window alone
// (tab width, the folder view's filters): each starts from the global setting, and once the user
// set it in this window a later change of the global setting no longer reaches it.
class WindowProps {
 public:
  enum Key {
    VSync,
    HSync,
    TabWidth,
    IgnoreWhitespace,
    IgnoreCase,
    HideIdentical,
    HideSingletons,
    HideFolders,
    LineNumbers,
    InlineChanges,
    PLXMGUI_PROPS_MAX
  };

  explicit WindowProps(const GlobalProps& globals);

  std::int32_t Get(Key key) const;
  // A switch's value as 0 or 1.
  bool Switch(Key key) const;
  void Set(Key key, std::int32_t value);
  void Toggle(Key key);
  // After the options dialog: every key whose global setting it changed and that was not set in
  // this window takes the new global value.
  void FollowGlobals(const GlobalProps& globals);

 private:
  static int Checked(Key key);

  std::array<std::int32_t, PLXMGUI_PROPS_MAX> values_{};
  std::array<bool, PLXMGUI_PROPS_MAX> setHere_{};
};

}  // namespace plxmgui
