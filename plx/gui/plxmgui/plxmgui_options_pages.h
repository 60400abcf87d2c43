#pragma once

#include <variant>
#include <vector>

#include "plxmgui_global_props.h"

namespace plxmgui {

// What one control of an options page edits, as data: the dialog builds, fills, restores and
// applies every page from these tables.
enum class OptionKind {
  kCheck,     // a switch
  kRadio,     // one value of a number or a switch; the group's last radio takes the rest
  kEdit,      // a text
  kSizeList,  // a drop-down of the text sizes
  kColour,    // a colour button
  kLabel,     // a row's caption (colour rows, groups)
  kRestore,   // refills the controls listed in `restores` from the defaults
};

using OptionSetting = std::variant<std::monostate, GlobalPropsBoolKey, GlobalPropsLongKey,
                                   GlobalPropsStringKey>;

struct OptionControl {
  int id = 0;  // 0: a label without an id
  OptionKind kind = OptionKind::kLabel;
  const char* text = "";
  OptionSetting setting;
  int value = 0;              // a radio's value
  std::vector<int> restores;  // a restore button's controls
  int row = 0;                // the grid row the control stands in
  int column = -1;            // its column; -1: the next in its row
};

struct OptionsPageSpec {
  int templateId;
  const char* name;
  std::vector<OptionControl> controls;
};

// The pages in the order of the dialog's list.
const std::vector<OptionsPageSpec>& OptionsPages();
// The order in which OK applies the pages, by template id.
const std::vector<int>& OptionsApplyOrder();

inline constexpr int kOptionsAnsiRadio = 1133;
inline constexpr int kOptionsUnicodeRadio = 1134;
inline constexpr int kOptionsAnsiEdit = 1108;
inline constexpr int kOptionsUnicodeEdit = 1110;
inline constexpr int kOptionsFolderColoursPage = 207;
inline constexpr int kOptionsFileColoursPage = 208;
// The text sizes offered.
inline constexpr int kOptionsTextSizes[] = {4, 6, 8, 10, 12, 14, 16};

}  // namespace plxmgui
