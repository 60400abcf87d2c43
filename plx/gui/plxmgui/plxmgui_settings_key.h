#pragma once

namespace plxmgui {

// The tool's key in the current user's hive: its options, and the program shell's window state.
inline constexpr char kToolSettingsKey[] = "Software\\Orrick\\Twin Mend Tool\\Settings";

}  // namespace plxmgui
