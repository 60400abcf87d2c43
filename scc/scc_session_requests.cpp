// The requests of the session itself: the project tree, file lists and the keep-alive.
#include "scc_app.h"
#include "scc_progress_dlg.h"
#include "scc_session.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"

namespace scc {

int CSccSession::Exchange(CSccContext* context, std::unique_ptr<WireMessage> request) {
  const std::unique_ptr<WireMessage> reply = ExchangeForReply(context, std::move(request));
  return reply ? reply->code : -1;
}

std::unique_ptr<WireMessage> CSccSession::ExchangeForReply(CSccContext* context,
                                                           std::unique_ptr<WireMessage> request) {
  lastRequest_.reset();
  const int outerLevel = nesting_;
  BeginOperation(true);
  lastRequest_ = std::move(request);
  auto closeBracket = [&] {
    while (nesting_ > outerLevel) EndOperation({}, false, false);
  };
  std::unique_ptr<WireMessage> reply;
  if (!socket_ || !socket_->SendWireMessage(*lastRequest_, CompressionAllowed()) ||
      !(reply = socket_->ReceiveMessage())) {
    closeBracket();
    ReportLostConnection();
    return nullptr;
  }
  DispatchReply(context, *reply);
  closeBracket();
  return reply;
}

std::unique_ptr<WireMessage> CSccSession::RoundTrip(std::unique_ptr<WireMessage> request) {
  lastRequest_ = std::move(request);
  std::unique_ptr<WireMessage> reply;
  if (!socket_ || !socket_->SendWireMessage(*lastRequest_, CompressionAllowed()) ||
      !(reply = socket_->ReceiveMessage())) {
    DropSocket();
    return nullptr;
  }
  return reply;
}

SccResult CSccSession::DownloadProjectTree(CSccContext* context, bool update) {
  // A full reload: the tree is read again from the state file, whatever was seen of it before.
  stateStamp_.Clear();
  tree_.Clear();
  BeginOperation(true);
  const bool created = stateCreated_;
  EndOperation({}, true, false);
  if (!update && !created) return kOk;
  if (ReportIfDisconnected()) return kAccessFailure;
  auto request = std::make_unique<WireMessage>();
  request->code = wire::GetProjectTree;
  request->AddHeader(wire::hdr::Project, "$/");
  request->AddHeader(wire::hdr::ClientCookie,
                     update ? wire::cookie::UpdateProject : wire::cookie::NewProject);
  Status("正在下载项目树，可能需要很长的过程，请等待...");
  ScopedProgressBox box(app_, "Telvane\n\n正在下载项目树 - 可能需要很长时间,请等待...");
  const int code = Exchange(context, std::move(request));
  if (code < 0) return kAccessFailure;
  return code == wire::ProjectTree ? kOk : kNonSpecificError;
}

int CSccSession::GetFileList(CSccContext* context, const std::string& project) {
  if (!connected_) {
    if (!app_.StatusThroughIde() || !textOut_) ShowError(kDisconnectedText);
    return -1;
  }
  auto request = std::make_unique<WireMessage>();
  request->code = wire::GetFileList;
  request->AddHeader(wire::hdr::Project, project);
  request->AddHeader("Send-Checkout-Project", "");
  request->AddHeader("Support-Pin-Status", "");
  if (app_.settings.displayPinStatus) request->AddHeader("Send-Pin-Status", "");
  request->AddHeader("Ignore-Remote-Dates", "yes");
  Status("正在获取文件列表: " + project);
  ScopedProgressBox box(app_, "Telvane\n\n正在获取文件列表 " + project);
  return Exchange(context, std::move(request));
}

int CSccSession::ProbeFileList(CSccContext* context, const std::string& project) {
  probingProject_ = true;
  const int code = GetFileList(context, project);
  probingProject_ = false;
  return code;
}

std::string ParentProject(const std::string& project) {
  const size_t slash = project.rfind('/');
  if (slash == std::string::npos) return {};
  return project.substr(0, slash <= 1 ? 2 : slash);
}

int CSccSession::CreateProject(CSccContext* context, const std::string& project) {
  const std::string parent = ParentProject(project);
  if (parent.size() > 2 && !tvn::FindTreeItemByPath(tree_, parent) &&
      ProbeFileList(context, parent) == wire::NoSuchFileOrProject) {
    const int created = CreateProject(context, parent);
    if (created != kOk) return created;
  }
  auto request = std::make_unique<WireMessage>();
  request->code = wire::CreateProject;
  request->AddHeader(wire::hdr::Project, project);
  const int code = Exchange(context, std::move(request));
  return code == wire::Success ? kOk : code;
}

void CSccSession::SendKeepAlive() {
  lastRequest_ = std::make_unique<WireMessage>();
  lastRequest_->code = wire::KeepAlive;
  if (!socket_ || !socket_->SendWireMessage(*lastRequest_, CompressionAllowed())) {
    connected_ = false;
    return;
  }
  // The answer only shows that the connection lives; a lost one is noticed by the next command.
  if (!socket_->ReceiveMessage()) connected_ = false;
}

}  // namespace scc
