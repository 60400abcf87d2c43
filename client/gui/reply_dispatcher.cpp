#include "reply_dispatcher.h"

#include <cstdio>
#include <memory>

#include "client_app.h"
#include "frame_view.h"
#include "login_dlg.h"
#include "main_frame_core.h"
#include "pending_jobs.h"
#include "platform/prompts.h"
#include "database_list_body.h"
#include "server_entry.h"
#include "server_text.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"
#include "wire_writer.h"

namespace {

namespace hdr {
constexpr char DatabaseAliases[] = "Database Aliases";
constexpr char Database[] = "Database";
constexpr char Username[] = "Username";
constexpr char Password[] = "Password";
constexpr char Label[] = "Label";
constexpr char Version[] = "Version";
constexpr char ExtendedBuild[] = "Extended-Build";
constexpr char SupportPinStatus[] = "Support-Pin-Status";
constexpr char SupportBugTracking[] = "Support-Bug-Tracking";
}  // namespace hdr

constexpr char kLoginProtocolVersion[] = "2.0";
constexpr char kApplicationName[] = "Telvane";

// The path an error reply names: the request's project, and its file when it has one.
std::string RequestPath(const WireMessage &request)
{
    std::string path = HeaderOrEmpty(request, wire::hdr::Project);
    if (const std::string *file = request.GetHeader(wire::hdr::File))
        path += "/" + *file;
    return path;
}

std::string ProjectSlashFile(const WireMessage &request)
{
    return HeaderOrEmpty(request, wire::hdr::Project) + "/" + HeaderOrEmpty(request, wire::hdr::File);
}

void StopBox(const std::string &text)
{
    ui::CurrentPrompts().Message(text, ui::MbOk | ui::MbIconError);
}

// How an error reply reports itself.
enum class ErrorText { Plain, Path, Label, Version, ProjectSlashFile };
enum class ErrorEffect {
    LogAndEnd,     // one line in the log; the operation's level ends
    DropSession,   // a stop box; the session cannot go on and both sides close
    EndThenBox,    // the level ends, then a stop box
};

struct ErrorReplyRule
{
    wire::ReplyCode code;
    const char *text;
    ErrorText form;
    ErrorEffect effect;
};

// Error replies whose handling is one fixed message. 400, 407, 419, 421 and 423 need more and are
// handled on their own.
const ErrorReplyRule kErrorRules[] = {
    {wire::NoSuchFileOrProject, "没有这个文件或项目: ", ErrorText::Path, ErrorEffect::LogAndEnd},
    {wire::FileOrProjectNotLocked, "文件或项目未被锁定: ", ErrorText::Path, ErrorEffect::LogAndEnd},
    {wire::AuthorizationFailed, "无效的密码，登录失败", ErrorText::Plain, ErrorEffect::DropSession},
    {wire::MissingHeader, "错误的消息格式 (没有消息头)", ErrorText::Plain, ErrorEffect::LogAndEnd},
    {wire::InvalidLabel, "无效的标签: ", ErrorText::Label, ErrorEffect::LogAndEnd},
    {wire::InvalidVersion, "无效的文件版本: ", ErrorText::Version, ErrorEffect::LogAndEnd},
    {wire::InvalidProtocolVersion, "客户端版本使用了无效的协议版本", ErrorText::Plain,
     ErrorEffect::DropSession},
    {wire::FileOrProjectAlreadyExists, "无法添加文件到项目: ", ErrorText::Path, ErrorEffect::LogAndEnd},
    {wire::FileOrProjectAlreadyLocked, "无法锁定文件: ", ErrorText::ProjectSlashFile,
     ErrorEffect::LogAndEnd},
    {wire::UnathorizedUser, "未被授权访问这个服务器", ErrorText::Plain, ErrorEffect::DropSession},
    {wire::BadDatabaseIniFile, "服务器无法定位数据库初始化文件 ", ErrorText::Plain,
     ErrorEffect::DropSession},
    {wire::MissingAutomationComponent, "服务器无法定位数据库自动化组件", ErrorText::Plain,
     ErrorEffect::DropSession},
    {wire::MissingCryptographyComponent, "服务器无法定位加密组件", ErrorText::Plain,
     ErrorEffect::DropSession},
    {wire::FailedDatabaseOpen, "服务器无法连接到数据库。\n\n要获取更多信息，请检查服务器日志文件。",
     ErrorText::Plain, ErrorEffect::DropSession},
    {wire::FilePinned, "钉住到指定版本。", ErrorText::ProjectSlashFile, ErrorEffect::LogAndEnd},
    {wire::BugTrackingNotConfigured, "服务器上没有配置缺陷追踪。", ErrorText::Plain,
     ErrorEffect::EndThenBox},
    {wire::BugTrackingUnavailable, "服务器无法与缺陷追踪系统通信。", ErrorText::Plain,
     ErrorEffect::EndThenBox},
};

std::string ErrorMessage(const ErrorReplyRule &rule, const WireMessage &request)
{
    switch (rule.form) {
    case ErrorText::Plain: return rule.text;
    case ErrorText::Path: return rule.text + RequestPath(request);
    case ErrorText::Label: return rule.text + HeaderOrEmpty(request, hdr::Label);
    case ErrorText::Version: return rule.text + HeaderOrEmpty(request, hdr::Version);
    case ErrorText::ProjectSlashFile:
        // The pinned-version text follows the name; the lock failure's text precedes it.
        return rule.code == wire::FilePinned ? ProjectSlashFile(request) + rule.text
                                                : rule.text + ProjectSlashFile(request);
    }
    return rule.text;
}

}  // namespace

ReplyDispatcher::ReplyDispatcher(MainFrameCore &frame) : m_frame(frame), m_projectReplies(frame) {}

std::string ReplyDispatcher::RouteCookie(const WireMessage &reply, const WireMessage *request)
{
    return HeaderOrEmpty(request ? *request : reply, wire::hdr::ClientCookie);
}

void ReplyDispatcher::DispatchReply(WireMessage &reply, const WireMessage *request, bool final)
{
    if (!request && reply.code != wire::Challenge && reply.code != wire::SecureChallenge) {
        // A reply to nothing we sent cannot be trusted to touch the model.
        m_frame.LogMessage("未发送消息的响应!");
        return;
    }
    m_projectReplies.OnAnyReply();
    switch (reply.code) {
    case wire::Challenge: OnChallenge(reply); return;
    case wire::SecureChallenge: OnSecureChallenge(); return;
    case wire::Success: OnSuccess(reply, *request, final); return;
    case wire::ProjectTree: m_frame.TreeReplies().OnProjectTree(reply, *request, final); return;
    case wire::FileList: m_frame.FileReplyHandler().OnFileList(reply, *request, final); return;
    case wire::File:
        // A pending comparison, view or merge takes its copies before the received-file writer.
        if (!ClaimFileReply(m_frame, reply, *request, final))
            m_frame.FileReplyHandler().OnFile(reply, *request, final);
        return;
    case wire::FileInfo: m_frame.FileReplyHandler().OnFileInfo(reply, *request, final); return;
    case wire::OperationFailed: OnOperationFailed(reply, *request); return;
    case wire::FileHistory: m_projectReplies.OnFileHistory(reply, *request, final); return;
    case wire::ProjectHistory: m_projectReplies.OnProjectHistory(reply, *request, final); return;
    case wire::Properties: m_projectReplies.OnProperties(reply, *request, final); return;
    case wire::BugList: m_projectReplies.OnBugList(reply, final); return;
    case wire::SearchResults: m_frame.Search().OnSearchResults(reply, final); return;
    case wire::CheckinComplete: m_frame.CheckinReplyHandler().OnCheckinComplete(reply, final); return;
    case wire::FileUnlocked: m_frame.CheckinReplyHandler().OnFileUnlocked(reply, final); return;
    case wire::FileAdded: m_frame.CheckinReplyHandler().OnFileAdded(reply, final); return;
    case wire::FileLocked: m_frame.CheckinReplyHandler().OnFileLocked(reply, final); return;
    default:
        if (OnErrorReply(reply, *request))
            return;
        char text[64];
        std::snprintf(text, sizeof text, "无法识别的消息: %i", static_cast<int>(reply.code));
        m_frame.LogMessage(text);
        return;
    }
}

void ReplyDispatcher::OnChallenge(const WireMessage &reply)
{
    CClientApp &app = m_frame.App();
    SessionControl &session = m_frame.Session();
    const std::string *version = reply.GetHeader(wire::hdr::ProtocolVersion);
    if (!version) {
        m_frame.EndOperation(false, false);
        StopBox("正在连接的服务器使用了对此客户端来说无效的协议版本");
        AbandonSession();
        return;
    }
    app.serverAllowsCompression = wire::ProtocolAllowsCompression(version);

    if (!m_frame.reconnecting) {
        const tvn::DatabaseList databases =
            tvn::ParseDatabaseList(reply.Body(), HeaderOrEmpty(reply, hdr::DatabaseAliases));
        const auto remembered = app.settings.connections.find(session.currentHost);
        if (remembered != app.settings.connections.end()) {
            session.userName = remembered->second.GetUserName();
            session.database = remembered->second.GetDatabase();
            session.password = remembered->second.GetPassword();
        }
        ClientSettings &settings = app.settings;
        if (!m_frame.openedByConnectCommand && settings.autoConnect && settings.rememberPassword) {
            m_frame.databaseAlias.clear();
            for (const auto &[name, shown] : databases)
                if (name == session.database)
                    m_frame.databaseAlias = shown;
        } else {
            CLoginDlg::Inputs ask;
            ask.databases = databases;
            ask.serverText = session.currentHost + ":" + std::to_string(session.currentPort);
            ask.secure = false;
            ask.rememberPassword = settings.rememberPassword;
            ask.userName = session.userName;
            ask.password = session.password;
            ask.database = session.database;
            CLoginDlg dialog(std::move(ask), m_frame.View().DialogParent());
            if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk) {
                m_frame.EndOperation(false, false);
                AbandonSession();
                return;
            }
            settings.rememberPassword = dialog.rememberPassword;
            session.userName = dialog.userName;
            session.password = dialog.password;
            // The database is taken by its position: two databases may share an alias.
            if (dialog.databaseIndex >= 0 && dialog.databaseIndex < int(databases.size())) {
                session.database = databases[dialog.databaseIndex].first;
                m_frame.databaseAlias = databases[dialog.databaseIndex].second;
            }
        }
    }

    auto login = std::make_unique<WireMessage>();
    login->code = wire::Login;
    login->AddHeader(wire::hdr::ProtocolVersion, kLoginProtocolVersion);
    login->AddHeader(hdr::Database, session.database);
    login->AddHeader(hdr::Username, session.userName);
    login->AddHeader(hdr::Password, session.password);
    m_frame.SendRequest(std::move(login));
    m_frame.LogMessage("正在登录...");
}

void ReplyDispatcher::OnSecureChallenge()
{
    m_frame.EndOperation(false, false);
    StopBox("这个客户端无法连接到安全端口");
    AbandonSession();
}

void ReplyDispatcher::AbandonSession()
{
    SessionControl &session = m_frame.Session();
    session.currentHost.clear();
    session.currentPort = -1;
    if (CServerSocket *socket = session.Socket())
        socket->Close();
    session.loggedIn = false;
}

void ReplyDispatcher::OnSuccess(const WireMessage &reply, const WireMessage &request, bool final)
{
    switch (request.code) {
    case wire::Login: OnLoginSuccess(reply, final); return;
    case wire::KeepAlive: m_frame.LogMessage("从服务器上收到保持活动信号"); return;
    case wire::ChangePassword: OnPasswordChanged(request, final); return;
    case wire::GetProject:
    case wire::CheckOutProject:
    case wire::ResolveBugs:
        if (final)
            m_frame.EndOperation(true, false);
        return;
    case wire::ShareProject:
        // Its files made the new project's items in the model; the tree shows them once.
        m_frame.View().ProjectTreeChanged();
        m_frame.EndOperation(true, false);
        return;
    case wire::PinFile:
    case wire::UnpinFile: m_projectReplies.OnPinChanged(reply, request, final); return;
    case wire::RecoverDeleted:
    case wire::PurgeDeleted: m_projectReplies.OnDeletedItemDone(request, final); return;
    case wire::CreateProject: m_frame.AdminReplyHandler().OnProjectCreated(request, final); return;
    case wire::AddLabel: m_frame.AdminReplyHandler().OnLabelled(request, final); return;
    case wire::Delete: m_frame.AdminReplyHandler().OnDeleted(request, final); return;
    case wire::Rename: m_frame.AdminReplyHandler().OnRenamed(request, final); return;
    case wire::WebDeploy: m_frame.AdminReplyHandler().OnDeployed(request, final); return;
    case wire::BranchFile: m_frame.AdminReplyHandler().OnBranched(reply, final); return;
    case wire::MoveProject: m_frame.AdminReplyHandler().OnProjectMoved(request, final); return;
    case wire::MoveFile: m_frame.AdminReplyHandler().OnFileMoved(request, final); return;
    default: return;
    }
}

void ReplyDispatcher::OnLoginSuccess(const WireMessage &reply, bool final)
{
    CClientApp &app = m_frame.App();
    SessionControl &session = m_frame.Session();
    app.serverExtendedBuild = reply.GetHeader(hdr::ExtendedBuild) != nullptr;
    app.serverSupportsPinStatus = reply.GetHeader(hdr::SupportPinStatus) != nullptr;
    app.serverSupportsBugTracking = reply.GetHeader(hdr::SupportBugTracking) != nullptr;
    if (final)
        m_frame.EndOperation(false, false);

    if (m_frame.reconnecting) {
        m_frame.LogMessage("重新连接到服务器成功。");
        m_frame.EndOperation(false, true);
        session.loggedIn = true;
        if (tvn::ProjectTreeItem *root = m_frame.Tree().Root())
            tvn::ClearListingFlags(root);
        m_frame.reconnecting = false;
        m_frame.View().UpdateCommandStates();
        return;
    }
    m_frame.LogMessage("登录成功");
    session.loggedIn = true;

    CServerEntry entry = CServerEntry::ParseText(session.currentHost + "|" + std::to_string(session.currentPort) + "|" +
                    session.userName + "|" + session.database + "|");
    entry.SetPassword(session.password);
    app.settings.connections[session.currentHost] = entry;

    m_frame.View().SetTitle(std::string(kApplicationName) + " - " + session.currentHost + ":" +
                            std::to_string(session.currentPort) + " -- " + session.userName +
                            ", " + m_frame.databaseAlias);

    m_frame.Tree().Clear();
    m_frame.View().ClearViews();
    m_frame.ForgetStateFileTime();
    const tvn::StateOpenResult opened = m_frame.ReloadStateFile();
    m_frame.View().ProjectTreeChanged();
    if (opened.reloaded && !opened.rootLine.empty() && m_frame.Tree().Root()) {
        m_frame.View().SelectProjectPath(opened.rootLine);
    } else if (opened.created || !m_frame.Tree().Root()) {
        m_frame.BeginOperation(true);
        auto request = std::make_unique<WireMessage>();
        request->code = wire::GetProjectTree;
        request->AddHeader(wire::hdr::Project, "$/");
        request->AddHeader(wire::hdr::ClientCookie, wire::cookie::NewProject);
        m_frame.SendRequest(std::move(request));
        m_frame.LogMessage("正在下载项目树，可能需要很长的过程，请等待...");
    }
    m_frame.reconnecting = false;
    m_frame.View().UpdateCommandStates();
}

void ReplyDispatcher::OnPasswordChanged(const WireMessage &request, bool final)
{
    SessionControl &session = m_frame.Session();
    session.password = HeaderOrEmpty(request, hdr::Password);
    m_frame.LogMessage("密码已更改。");
    if (final)
        m_frame.EndOperation(false, false);
    auto remembered = m_frame.App().settings.connections.find(session.currentHost);
    if (remembered != m_frame.App().settings.connections.end())
        remembered->second.SetPassword(session.password);
}

void ReplyDispatcher::OnOperationFailed(const WireMessage &reply, const WireMessage &request)
{
    if (request.code == wire::Login)
        m_frame.Session().currentHost.clear();
    if (request.code == wire::CheckOutProject)
        m_frame.LogMessage("无法锁定文件: " + RequestPath(request));
    else if (reply.GetHeader(wire::hdr::ContentLength))
        StopBox(PlainServerText(reply.Body()));
    else
        m_frame.LogMessage("操作失败 - " + RequestPath(request));
    m_frame.EndOperation(false, false);
}

bool ReplyDispatcher::OnErrorReply(const WireMessage &reply, const WireMessage &request)
{
    switch (reply.code) {
    case wire::UnrecognizedMessage:
        if (request.code == wire::Login)
            StopBox("客户端版本使用了无效的协议版本");
        else
            m_frame.LogMessage("服务器接收到一个无法识别的消息");
        m_frame.EndOperation(false, false);
        return true;
    case wire::PermissionDenied:
        if (request.code == wire::GetFileList) {
            if (CShareDlg *share = m_frame.Admin().ShareDialog())
                share->OnProjectListing(reply, request);
            m_frame.TreeReplies().ApplyFileListReply(reply, request);
        }
        m_frame.LogMessage("操作失败，可能没有必要的权限 " + RequestPath(request));
        m_frame.EndOperation(false, false);
        return true;
    case wire::CheckinMergeFailed: m_frame.CheckinReplyHandler().OnCheckinMergeFailed(reply, request); return true;
    case wire::BugTrackingLoginRequired: m_projectReplies.OnBugTrackingLoginRequired(request); return true;
    default: break;
    }
    for (const ErrorReplyRule &rule : kErrorRules) {
        if (rule.code != reply.code)
            continue;
        const std::string text = ErrorMessage(rule, request);
        switch (rule.effect) {
        case ErrorEffect::LogAndEnd:
            if (rule.code == wire::NoSuchFileOrProject)
                m_frame.View().EmptyFileList();
            m_frame.LogMessage(text);
            m_frame.EndOperation(false, false);
            break;
        case ErrorEffect::DropSession: {
            SessionControl &session = m_frame.Session();
            session.currentHost.clear();
            if (rule.code == wire::AuthorizationFailed)
                session.password.clear();
            // The server closes after these; closing our side too means no half-open link stays
            // behind, and our own close brings no second message.
            if (CServerSocket *socket = session.Socket())
                socket->Close();
            StopBox(text);
            m_frame.Disconnect(nullptr);
            break;
        }
        case ErrorEffect::EndThenBox:
            m_frame.EndOperation(false, false);
            StopBox(text);
            break;
        }
        return true;
    }
    return false;
}
