#pragma once

#include <optional>
#include <string>

namespace platform {
class SettingsStore;
}

namespace plxm {

// The top-level window's rectangle as the tool keeps it: "xywh:%d,%d,%d,%d" under WindowState.
struct WindowState {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const WindowState&) const = default;
};

std::optional<WindowState> ParseWindowState(const std::string& text);
std::string FormatWindowState(const WindowState& state);
// Keeps a stored rectangle reachable: left and width within 0 .. the virtual screen's width, top
// and height within 0 .. its height.
WindowState ClampWindowState(WindowState state, int screenWidth, int screenHeight);

// The stored rectangle, clamped; nothing when there is none or it does not read as one (the
// window then takes the system's default position and size).
std::optional<WindowState> LoadWindowState(const platform::SettingsStore& store, int screenWidth,
                                           int screenHeight);
void SaveWindowState(platform::SettingsStore& store, const WindowState& state);

}  // namespace plxm
