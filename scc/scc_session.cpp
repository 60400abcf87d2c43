#include "scc_session.h"

#include "no_case.h"
#include "platform/prompts.h"
#include "scc_app.h"
#include "scc_login_prompts.h"
#include "scc_timer_wnd.h"
#include "server_entry.h"
#include "wire_codes.h"
#include "wire_header_names.h"
#include "wire_writer.h"

namespace scc {

namespace {

std::string ServerAndPort(const std::string& server, int port) {
  return server + ":" + std::to_string(port);
}

}  // namespace

CSccSession::CSccSession(CSccApp& app) : app_(app) {}

CSccSession::~CSccSession() {
  timers_.reset();
  lastRequest_.reset();
  DropSocket();
}

void CSccSession::DropSocket() {
  socket_.reset();
  connected_ = false;
}

void CSccSession::ReportLostConnection() {
  const std::string error = socket_ ? socket_->Error() : std::string(kConnectionClosed);
  DropSocket();
  if (!error.empty()) ShowError(error);
}

void CSccSession::ForgetServer() {
  server_.clear();
  userName_.clear();
  password_.clear();
  database_.clear();
  port_ = -1;
}

void CSccSession::Disconnect() {
  DropSocket();
  // The tree lived in the window the timers belong to; both go with the connection.
  timers_.reset();
  tree_.Clear();
  stateStamp_.Clear();
  if (!app_.settings.autoConnect) ForgetServer();
}

void CSccSession::ShowError(const std::string& text) {
  app_.Ui().Message(text, ui::MbOk | ui::MbIconError);
}

void CSccSession::Status(std::string_view text) {
  if (app_.StatusThroughIde() && textOut_) textOut_(std::string(text).c_str(), kTextOutStatus);
}

bool CSccSession::ReportIfDisconnected() {
  if (connected_) return false;
  if (app_.StatusThroughIde() && textOut_)
    Status(kDisconnectedText);
  else
    ShowError(kDisconnectedText);
  return true;
}

bool CSccSession::CompressionAllowed() const {
  return app_.settings.useCompression && app_.protocolAboveOne;
}

SccResult CSccSession::Connect(CSccContext* context, bool afterFailure) {
  if (!timers_) {
    timers_ = std::make_unique<CSccTimerWnd>(app_);
    timers_->Start();
  }
  if (!app_.settings.autoConnect || afterFailure) ForgetServer();
  if (!afterFailure && !app_.server.empty() && !app_.portText.empty() &&
      !app_.database.empty()) {
    server_ = app_.server;
    port_ = CServerEntry::PortNumber(app_.portText);
    database_ = app_.database;
    userName_.clear();
    password_.clear();
  }
  if (server_.empty() && !AskForServer()) return kNonSpecificError;
  return ConnectTo(context);
}

bool CSccSession::AskForServer() {
  auto chosen = AskConnectDialog(app_);
  if (!chosen) return false;
  server_ = chosen->server;
  port_ = CServerEntry::PortNumber(chosen->port);
  app_.settings.lastServer = server_;
  app_.settings.autoConnect = chosen->autoConnect;
  return true;
}

SccResult CSccSession::ConnectTo(CSccContext* context) {
  DropSocket();
  socket_ = std::make_unique<CSccSocket>();
  const auto& settings = app_.settings;
  Status("正在连接: " + ServerAndPort(server_, port_));
  bool connected;
  if (settings.useHttpProxy) {
    connected = socket_->Connect(settings.proxy, settings.proxyPort) &&
                socket_->SendProxyConnect(server_, port_);
  } else {
    connected = socket_->Connect(server_, port_);
  }
  if (!connected) {
    const std::string failed = "无法连接到 " + ServerAndPort(server_, port_);
    server_.clear();
    port_ = -1;
    DropSocket();
    ShowError(failed);
    return Connect(context, true);
  }
  CServerEntry& entry = app_.settings.connections[server_];
  if (entry.GetHost().empty()) entry.SetHost(server_);
  entry.SetPortNumber(port_);

  std::unique_ptr<WireMessage> greeting = socket_->ReceiveMessage();
  if (!greeting) {
    ReportLostConnection();
    return kAccessFailure;
  }
  if (greeting->code == wire::Challenge || greeting->code == wire::SecureChallenge)
    return HandleLoginReply(context, *greeting);
  DispatchReply(context, *greeting);
  return kAccessFailure;
}

SccResult CSccSession::HandleLoginReply(CSccContext* context, const WireMessage& greeting) {
  auto fail = [&](const std::string& text, SccResult result) {
    if (!text.empty()) ShowError(text);
    server_.clear();
    password_.clear();
    database_.clear();
    port_ = -1;
    DropSocket();
    return result;
  };
  // A secure port speaks a protocol this client does not: nothing it says can be read.
  if (greeting.code == wire::SecureChallenge) return fail(kSecurePortText, kAccessFailure);
  const std::string* version = greeting.GetHeader(wire::hdr::ProtocolVersion);
  if (!version) return fail(kInvalidProtocolText, kAccessFailure);
  app_.protocolAboveOne = wire::ProtocolAllowsCompression(version);

  if (password_.empty()) {
    bool entryUsed = false;
    auto found = app_.settings.connections.find(server_);
    if (found != app_.settings.connections.end() &&
        (database_.empty() || tvn::EqualsNoCase(database_, found->second.GetDatabase()))) {
      userName_ = found->second.GetUserName();
      database_ = found->second.GetDatabase();
      password_ = found->second.GetPassword();
      entryUsed = true;
    }
    bool ask = !entryUsed || (!app_.settings.autoConnect && app_.server.empty()) ||
               !app_.settings.rememberPassword || password_.empty();
    if (!app_.userName.empty() && !tvn::EqualsNoCase(app_.userName, userName_)) {
      userName_ = app_.userName;
      ask = true;
    }
    if (ask) {
      LoginRequest request{ServerAndPort(server_, port_), userName_, database_};
      auto answer = AskLoginDialog(app_, greeting, request);
      if (!answer) return fail("", kNonSpecificError);
      userName_ = answer->userName;
      password_ = answer->password;
      database_ = answer->database;
      app_.settings.rememberPassword = answer->rememberPassword;
    }
  }

  auto login = std::make_unique<WireMessage>();
  login->code = wire::Login;
  login->AddHeader(wire::hdr::ProtocolVersion, "2.0");
  login->AddHeader("Database", database_);
  login->AddHeader("Username", userName_);
  login->AddHeader("Password", password_);
  lastRequest_ = std::move(login);
  std::unique_ptr<WireMessage> reply;
  if (!socket_->SendWireMessage(*lastRequest_, CompressionAllowed()) ||
      !(reply = socket_->ReceiveMessage())) {
    ReportLostConnection();
    return kAccessFailure;
  }
  DispatchReply(context, *reply);
  app_.extendedBuild = reply->GetHeader("Extended-Build") != nullptr;
  app_.bugTracking = reply->GetHeader("Support-Bug-Tracking") != nullptr;
  if (reply->code == wire::Success) return kOk;
  if (reply->code == wire::AuthorizationFailed) return Connect(context, false);
  return kNonSpecificError;
}

void CSccSession::OnLoginSucceeded() {
  connected_ = true;
  CServerEntry entry = CServerEntry::ParseText(server_ + "|" + std::to_string(port_) + "|" +
                                               userName_ + "|" + database_ + "|");
  entry.SetPassword(password_);
  app_.settings.connections[server_] = std::move(entry);
}

void CSccSession::ForgetRememberedPassword() {
  // A refused password stays remembered otherwise, and the login that follows the refusal would
  // send it again without asking, for ever: the refusal must lead to the login dialog.
  auto found = app_.settings.connections.find(server_);
  if (found != app_.settings.connections.end()) found->second.SetPassword("");
}

void CSccSession::CloseAfterRefusal() {
  ForgetServer();
  DropSocket();
}

}  // namespace scc
