#include "window_state.h"

#include <algorithm>
#include <cstdio>

#include "platform/settings_store.h"
#include "plxmgui_settings_key.h"

namespace plxm {

namespace {

constexpr char kWindowStateName[] = "WindowState";

}  // namespace

std::optional<WindowState> ParseWindowState(const std::string& text) {
  WindowState state;
  if (std::sscanf(text.c_str(), "xywh:%d,%d,%d,%d", &state.left, &state.top, &state.width,
                  &state.height) != 4)
    return std::nullopt;
  return state;
}

std::string FormatWindowState(const WindowState& state) {
  char text[64];
  std::snprintf(text, sizeof text, "xywh:%d,%d,%d,%d", state.left, state.top, state.width,
                state.height);
  return text;
}

WindowState ClampWindowState(WindowState state, int screenWidth, int screenHeight) {
  state.left = std::clamp(state.left, 0, screenWidth);
  state.width = std::clamp(state.width, 0, screenWidth);
  state.top = std::clamp(state.top, 0, screenHeight);
  state.height = std::clamp(state.height, 0, screenHeight);
  return state;
}

std::optional<WindowState> LoadWindowState(const platform::SettingsStore& store, int screenWidth,
                                           int screenHeight) {
  const auto value = store.Read(plxmgui::kToolSettingsKey, kWindowStateName);
  if (!value || value->type != platform::ValueType::String) return std::nullopt;
  const auto state = ParseWindowState(value->bytes);
  if (!state) return std::nullopt;
  return ClampWindowState(*state, screenWidth, screenHeight);
}

void SaveWindowState(platform::SettingsStore& store, const WindowState& state) {
  store.WriteString(plxmgui::kToolSettingsKey, kWindowStateName, FormatWindowState(state));
  store.Flush();
}

}  // namespace plxm
