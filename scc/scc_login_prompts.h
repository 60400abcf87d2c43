#pragma once

#include <optional>
#include <string>

#include "wire_message.h"

namespace scc {

class CSccApp;

// The server chosen in the connect dialog.
struct ChosenServer {
  std::string server;
  std::string port;
  bool autoConnect = false;
};

// What the login dialog starts with.
struct LoginRequest {
  std::string title;  // "server:port"
  std::string userName;
  std::string database;
};

struct LoginAnswer {
  std::string userName;
  std::string password;
  std::string database;  // the name of the database whose alias was chosen
  bool rememberPassword = false;
};

// The graphical client's connect and login dialogs, on the plug-in's window thread; nothing when
// they were cancelled.
std::optional<ChosenServer> AskConnectDialog(CSccApp& app);
std::optional<LoginAnswer> AskLoginDialog(CSccApp& app, const WireMessage& greeting,
                                          const LoginRequest& request);

}  // namespace scc
