// The plug-in's reply dispatcher: every reply a member reads is handled here, by its code. There
// is no table of pending requests: a reply answers the session's last request.
#include <map>

#include "decimal_text.h"
#include "file_list_body.h"
#include "no_case.h"
#include "platform/prompts.h"
#include "project_tree_body.h"
#include "scc_app.h"
#include "scc_session.h"
#include "scc_view_replies.h"
#include "server_name.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"

namespace scc {

namespace {

struct ErrorText {
  const char* text;
  enum Ending { kEnd, kAppendPath, kClose } ending;
};

// The error replies that only show a text; the path ("Project/File" of the request) follows the
// text where the reply is about one item.
const std::map<int, ErrorText>& ErrorTexts() {
  static const std::map<int, ErrorText> texts = {
      {wire::NoSuchFileOrProject, {"没有这个文件或项目: ", ErrorText::kAppendPath}},
      {wire::FileOrProjectNotLocked, {"文件未锁定: ", ErrorText::kAppendPath}},
      {wire::AuthorizationFailed, {"无效的密码，登录失败", ErrorText::kClose}},
      {wire::MissingHeader, {"错误的消息格式 (没有消息头)", ErrorText::kEnd}},
      {wire::InvalidProtocolVersion, {"客户端版本使用了无效的协议版本", ErrorText::kClose}},
      {wire::FileOrProjectAlreadyExists, {"文件或项目已存在: ", ErrorText::kAppendPath}},
      {wire::FileOrProjectAlreadyLocked, {"无法锁定文件: ", ErrorText::kAppendPath}},
      {wire::UnathorizedUser, {"未被授权访问这个服务器", ErrorText::kClose}},
      {wire::BadDatabaseIniFile, {"服务器无法定位数据库初始化文件 ", ErrorText::kClose}},
      {wire::MissingAutomationComponent, {"服务器无法定位数据库自动化组件", ErrorText::kClose}},
      {wire::MissingCryptographyComponent, {"服务器无法定位加密组件", ErrorText::kClose}},
      {wire::FailedDatabaseOpen,
       {"服务器无法连接到数据库.\n\n请检查服务器端是否正确安装了数据库.", ErrorText::kClose}},
      {wire::PermissionDenied, {"无权操作: ", ErrorText::kAppendPath}},
      {wire::FilePinned, {"文件已被钉住: ", ErrorText::kAppendPath}},
      {wire::BugTrackingNotConfigured, {"服务器上没有配置缺陷追踪。", ErrorText::kEnd}},
      {wire::BugTrackingUnavailable, {"服务器无法与缺陷追踪系统通信。", ErrorText::kEnd}},
  };
  return texts;
}

std::string HeaderOr(const WireMessage* message, std::string_view name) {
  const std::string* value = message ? message->GetHeader(name) : nullptr;
  return value ? *value : std::string();
}

std::string RequestPath(const WireMessage* request) {
  return HeaderOr(request, wire::hdr::Project) + "/" + HeaderOr(request, wire::hdr::File);
}

}  // namespace

void CSccSession::DispatchReply(CSccContext* context, const WireMessage& reply) {
  const WireMessage* request = lastRequest_.get();
  if (!request && reply.code != wire::Challenge && reply.code != wire::SecureChallenge) {
    app_.Ui().Message("未发送消息的响应!", ui::MbOk);
    EndOperation({}, false, true);
    return;
  }
  auto end = [&] { EndOperation({}, false, true); };
  switch (reply.code) {
    case wire::ProjectTree:
      OnProjectTree(reply);
      end();
      return;
    case wire::FileList:
      OnFileList(reply);
      return;
    case wire::File:
      // A comparison or an interactive merge waiting for this file takes it first.
      if (ClaimViewerFile(*this, context, reply)) return;
      OnFile(context, reply);
      return;
    case wire::FileInfo:
      OnFileInfo(context, reply);
      return;
    case wire::Properties:
      ShowPropertiesReply(*this, context, reply);
      return;
    case wire::Success:
      OnSuccess(context, *request);
      return;
    case wire::CheckinComplete:
      OnCheckinComplete(context, reply);
      return;
    case wire::FileUnlocked:
      OnFileUnlocked(reply);
      return;
    case wire::FileAdded:
      OnFileAdded(context, reply);
      return;
    case wire::FileLocked:
      OnFileLocked(context, reply);
      return;
    case wire::CheckinMergeFailed:
      OnCheckinConflict(context, reply);
      return;
    case wire::BugTrackingLoginRequired:
      OnBugTrackingLogin(context);
      return;
    case wire::OperationFailed: {
      std::string text;
      if (request && request->code == wire::CheckOutProject)
        text = "无法锁定文件: " + RequestPath(request);
      else if (reply.GetHeader(wire::hdr::ContentLength))
        text = std::string(reply.Body());
      else
        text = "操作失败 - " + RequestPath(request);
      ShowError(text);
      end();
      return;
    }
    case wire::InvalidLabel:
      ShowError("无效的标签: " + HeaderOr(request, "Label"));
      end();
      return;
    case wire::InvalidVersion:
      ShowError("无效的文件版本: " + HeaderOr(request, "Version"));
      end();
      return;
    case wire::UnrecognizedMessage:
      ShowError(request && request->code == wire::Login ? "客户端版本使用了无效的协议版本"
                                                         : "服务器接收到一个无法识别的消息");
      end();
      return;
    default:
      break;
  }
  if (reply.code == wire::NoSuchFileOrProject && probingProject_ &&
      request->code == wire::GetFileList) {
    end();
    return;
  }
  auto found = ErrorTexts().find(reply.code);
  // Codes without a row (the other data replies among them) are not for this dispatcher.
  if (found == ErrorTexts().end()) return;
  const ErrorText& error = found->second;
  if (error.ending == ErrorText::kAppendPath)
    ShowError(error.text + RequestPath(request));
  else
    ShowError(error.text);
  if (error.ending != ErrorText::kClose) {
    end();
    return;
  }
  if (reply.code == wire::AuthorizationFailed) ForgetRememberedPassword();
  CloseAfterRefusal();
}

void CSccSession::OnProjectTree(const WireMessage& reply) {
  const std::string cookie = HeaderOr(&reply, wire::hdr::ClientCookie);
  tvn::BodyParseResult result;
  if (cookie == wire::cookie::NewProject || !tree_.Root())
    result = tvn::BuildProjectTree(tree_, reply.Body());
  else
    result = tvn::MergeProjectTree(*tree_.Root(), reply.Body());
  for (const std::string& line : result.log) ShowError(line);
}

void CSccSession::OnSuccess(CSccContext* context, const WireMessage& request) {
  const std::string project = HeaderOr(&request, wire::hdr::Project);
  const std::string file = HeaderOr(&request, wire::hdr::File);
  tvn::ProjectNode* node = tvn::FindProjectNode(tree_, project);
  tvn::FileEntry* entry = node ? node->FindFile(file) : nullptr;
  switch (request.code) {
    case wire::Login:
      OnLoginSucceeded();
      return;
    case wire::CreateProject:
      EnsureTreeItem(project);
      break;
    case wire::GetProject:
    case wire::CheckOutProject:
      break;
    case wire::Delete:
      if (entry) node->RemoveFile(entry);
      break;
    case wire::Rename:
      if (entry && tvn::IsValidServerName(HeaderOr(&request, "Name")))
        entry->name = HeaderOr(&request, "Name");
      break;
    case wire::PinFile:
    case wire::UnpinFile: {
      int32_t version = -1;
      if (request.code == wire::PinFile) tvn::ParseDecimal(HeaderOr(&request, "Version"), version);
      if (entry) {
        entry->pinStatus = version;
        if (request.code == wire::PinFile) entry->serverVersion = version;
      }
      EndOperation(project, true, false);
      if (entry) RefetchAfterPin(context, project, file, version);
      return;
    }
    default:
      return;
  }
  EndOperation(project, true, false);
}

void CSccSession::RefetchAfterPin(CSccContext* context, const std::string& project,
                                  const std::string& file, int32_t version) {
  const std::string local = LocalPathOf(context, project, file);
  if (local.empty()) return;
  tvn::ProjectNode* node = tvn::FindProjectNode(tree_, project);
  if (tvn::GetLocalFileStateOfPath(node, local) == tvn::kLocalChanged &&
      app_.Ui().Message(local + "可能被修改，放弃更改吗?", ui::MbYesNo | ui::MbIconQuestion) !=
          ui::IdYes)
    return;
  // The working copy is given up knowingly: the fetch replaces it.
  const ModifiedFileChoice kept = modifiedChoice_;
  modifiedChoice_.handling = ModifiedHandling::kOverwrite;
  FetchFile(context, project, file, version);
  modifiedChoice_ = kept;
}

tvn::ProjectTreeItem* CSccSession::EnsureTreeItem(const std::string& project) {
  if (tvn::ProjectTreeItem* item = tvn::FindTreeItemByPath(tree_, project)) return item;
  const size_t slash = project.rfind('/');
  if (slash == std::string::npos) return nullptr;
  tvn::ProjectTreeItem* parent = tvn::FindTreeItemByPath(tree_, ParentProject(project));
  const std::string name = project.substr(slash + 1);
  if (!parent || !tvn::IsValidServerName(name)) return nullptr;
  tvn::ProjectTreeItem* item = parent->AddChild(name);
  parent->SortChildren();
  return item;
}

void CSccSession::OnFileList(const WireMessage& reply) {
  const WireMessage* request = lastRequest_.get();
  const std::string project = HeaderOr(request, wire::hdr::Project);
  tvn::ProjectTreeItem* item = EnsureTreeItem(project);
  if (item) {
    tvn::FileListOptions options;
    options.pinStatus = reply.GetHeader("Pin-Status") != nullptr;
    options.ignoreRemoteDates = request && request->GetHeader("Ignore-Remote-Dates");
    const auto result =
        tvn::ParseFileListBody(item->Node(), reply.Body(), tvn::GetWorkingFolder(item), options);
    if (result.complete) item->Node().listingLoaded = true;
    for (const std::string& line : result.log) ShowError(line);
  }
  EndOperation(project, true, false);
}

}  // namespace scc
