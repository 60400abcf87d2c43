#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "client_settings.h"
#include "platform/named_mutex.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "scc_ui.h"

namespace scc {

class CSccSession;

// "Output Status Messages": progress and status texts go to the environment's text-output
// callback, or into the progress dialog and message boxes.
inline constexpr char kStatusThroughIde[] = "Through the IDE";
inline constexpr char kStatusInPopups[] = "使用弹出对话框";

// Where the application object keeps its settings; tests give their own files.
struct SccAppFiles {
  std::string settingsFile = platform::SettingsStore::CurrentUserFile();
  std::string passwordKeyFolder;  // empty: the suite's key folder of stored passwords
};

// The plug-in's one application object, from load to unload: the shared settings of the client
// with the values the plug-in uses, the remembered connections, what the environment's aux path
// named, what the login announced, "TvnMutex", the global lock and the one session.
class CSccApp {
 public:
  // Start-up: settings, login flags cleared, "TvnMutex" opened (not owned).
  explicit CSccApp(const SccAppFiles& files = SccAppFiles());
  // Exit: the session's resources go.
  ~CSccApp();
  CSccApp(const CSccApp&) = delete;
  CSccApp& operator=(const CSccApp&) = delete;

  void LoadSettings();
  void SaveSettings();
  // The environment let go of its last context: the settings are written back and the window
  // thread ends. Done here rather than at exit, when Qt's own statics may be gone already.
  void EndOfUse();
  bool StatusThroughIde() const { return outputStatusMessages == kStatusThroughIde; }

  // The lock behind which every exchange with the server and every use of the project tree
  // runs. Recursive: the holder may take it again. Timed, so the timer thread can give up
  // waiting when it is told to stop.
  std::recursive_timed_mutex& GlobalLock() { return globalLock_; }
  CSccSession& Session() { return *session_; }
  SccUi& Ui() { return ui_; }
  platform::NamedMutex& StateMutex() { return stateMutex_; }
  // The path of the plug-in's own file ("" when unknown), for the older state-file places and
  // for starting the graphical client.
  static std::string ModulePath();

  platform::SettingsStore store;
  platform::ProtectedData protection;
  ClientSettings settings;
  std::string outputStatusMessages;

  // From the environment's aux path and user argument; cleared for every open.
  std::string server;
  std::string portText;
  std::string database;
  std::string userName;
  std::string auxPath;

  // Learned from the greeting and the login reply; never saved.
  bool protocolAboveOne = false;
  bool extendedBuild = false;
  bool bugTracking = false;

 private:
  std::recursive_timed_mutex globalLock_;
  platform::NamedMutex stateMutex_;
  SccUi ui_;
  std::unique_ptr<CSccSession> session_;
};

}  // namespace scc
