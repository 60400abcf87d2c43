#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The databases a greeting offers: (name, text shown) in the server's order. The body up to its
// first empty line holds the names, one per CR LF line; "Database Aliases" the texts to show, by
// position, separated by ","; a missing or empty alias shows the name.
std::vector<std::pair<std::string, std::string>> DatabasesOfGreeting(const WireMessage& greeting);

// The graphical client's connect and login dialogs, on the plug-in's window thread; nothing when
// they were cancelled.
std::optional<ChosenServer> AskConnectDialog(CSccApp& app);
std::optional<LoginAnswer> AskLoginDialog(CSccApp& app, const WireMessage& greeting,
                                          const LoginRequest& request);

}  // namespace scc
