#include "plxmgui_props.h"

#include <variant>

#include "plxmgui_assert.h"
#include "plxmgui_global_props.h"

namespace plxmgui {

namespace {

using GlobalKey = std::variant<GlobalPropsBoolKey, GlobalPropsLongKey>;

const GlobalKey kSources[WindowProps::PLXMGUI_PROPS_MAX] = {
    FileDisplay_VSync,         FileDisplay_HSync,         FileDisplay_TabWidth,
    FileMain_IgnoreWhitespace, FileMain_IgnoreCase,       FolderMain_HideIdentical,
    FolderMain_HideSingletons, FolderMain_HideFolders,    FileDisplay_LineNumbers,
    FileDisplay_InlineChanges,
};

std::int32_t GlobalValue(const GlobalProps& globals, const GlobalKey& key) {
  return std::visit([&](auto k) { return static_cast<std::int32_t>(globals.Get(k)); }, key);
}

bool GlobalChanged(const GlobalProps& globals, const GlobalKey& key) {
  return std::visit([&](auto k) { return globals.WasChanged(k); }, key);
}

}  // namespace

WindowProps::WindowProps(const GlobalProps& globals) {
  for (int key = 0; key < PLXMGUI_PROPS_MAX; ++key) values_[key] = GlobalValue(globals, kSources[key]);
}

int WindowProps::Checked(Key key) {
  return PLXMGUI_ASSERT(key >= 0 && key < PLXMGUI_PROPS_MAX) ? key : 0;
}

std::int32_t WindowProps::Get(Key key) const { return values_[Checked(key)]; }

bool WindowProps::Switch(Key key) const {
  const std::int32_t v = Get(key);
  PLXMGUI_ASSERT((v == 0) || (v == 1));
  return v != 0;
}

void WindowProps::Set(Key key, std::int32_t value) {
  values_[Checked(key)] = value;
  setHere_[Checked(key)] = true;
}

void WindowProps::Toggle(Key key) { Set(key, Switch(key) ? 0 : 1); }

void WindowProps::FollowGlobals(const GlobalProps& globals) {
  for (int key = 0; key < PLXMGUI_PROPS_MAX; ++key)
    if (!setHere_[key] && GlobalChanged(globals, kSources[key]))
      values_[key] = GlobalValue(globals, kSources[key]);
}

}  // namespace plxmgui
