#include "main_frame_core.h"

#include <cstdio>
#include <tuple>

#include "about_dlg.h"
#include "change_password_dlg.h"
#include "client_app.h"
#include "frame_view.h"
#include "platform/file_attributes.h"
#include "platform/private_temp_folder.h"
#include "platform/safe_join.h"
#include "platform/prompts.h"
#include "connect_dlg.h"
#include "file_entry.h"
#include "project_tree_edits.h"
#include "tree_paths.h"
#include "options_dlg.h"
#include "platform/settings_store.h"
#include "server_address.h"
#include "support_dlg.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

constexpr int kMillisecondsPerMinute = 60000;
// The "Double-click Files" choices.
constexpr char kViewFileAction[] = "查看文件";
constexpr char kEditFileAction[] = "编辑文件";

}  // namespace

MainFrameCore::MainFrameCore(CClientApp &app, FrameView &view)
    : m_app(app), m_view(view), m_session(app, *this, *this), m_dispatcher(*this)
{
    for (size_t i = 0; i < m_timers.size(); ++i) {
        const int id = static_cast<int>(i) + RefreshTimer;
        connect(&m_timers[i], &QTimer::timeout, this, [this, id] { OnTimer(id); });
    }
    m_admin.RegisterListWorkers();
    m_checkin.RegisterListWorkers();
    m_undo.RegisterListWorkers();
    m_fileReplies.SetFileListWorker(wire::cookie::ProjectDiff,
                                    [this](const tvn::ProjectNode &node, const std::string &folder,
                                           const std::string &project) { CompareProjectFolder(node, folder, project); });
}

MainFrameCore::~MainFrameCore()
{
    // A level still open at exit would keep the mutex; the kernel frees it anyway, but the state
    // file must not be left half written.
    if (m_busyLevel > 0)
        EndOperation(false, true);
}

// ---- operation bracket -------------------------------------------------------------------------

bool MainFrameCore::BeginOperation(bool reload)
{
    if (m_busyLevel++ > 0)
        return false;
    m_view.SetBusy(true);
    m_checkin.SetDialogBusy(true);
    m_view.UpdateCommandStates();
    if (!reload)
        return false;
    tvn::StateOpenResult result;
    return OpenStateFileLocked(result) && result.reloaded;
}

bool MainFrameCore::OpenStateFileLocked(tvn::StateOpenResult &result)
{
    // Without a logged-in server and database there is no state file to take.
    if (m_session.currentHost.empty() || m_session.database.empty() || !m_app.stateMutex)
        return false;
    result = tvn::OpenStateFile(m_tree, m_session.currentHost, m_session.database,
                                *m_app.stateMutex, m_stateFileTime, false, m_stateFile);
    m_stateLockTaken = result.locked;
    m_lastOpen = result;
    ShowStateMessages(result.messages);
    if (result.reloaded)
        m_view.ProjectTreeChanged();
    return result.locked;
}

int MainFrameCore::EndOperation(bool save, bool reset)
{
    if (m_busyLevel == 0)
        return 0;  // unbalanced: nothing is open
    --m_busyLevel;
    if (reset)
        m_busyLevel = 0;
    if (m_busyLevel == 0) {
        CloseStateFile(save);
        // The strip shows the transfer of a running operation; it is over now.
        m_view.SetProgress(-1);
        m_view.SetBusy(false);
        m_checkin.SetDialogBusy(false);
        m_view.UpdateCommandStates();
    }
    return m_busyLevel;
}

void MainFrameCore::CloseStateFile(bool save)
{
    if (!m_stateLockTaken)
        return;
    m_stateLockTaken = false;
    std::string rootLine = m_view.SelectedProjectPath();
    if (rootLine.empty())
        rootLine = "$/";
    // The state file records the versions of the files received: they must be on disk before
    // it, or a crash could leave it naming a file that is not whole.
    std::string error;
    if (save && !m_receivedFiles.MakeDurable(&error)) {
        LogMessage(error);
        save = false;
    }
    std::vector<tvn::StateMessage> messages;
    tvn::SaveStateFile(m_tree, rootLine, save, *m_app.stateMutex, m_stateFileTime, m_stateFile,
                       messages);
    ShowStateMessages(messages);
}

tvn::StateOpenResult MainFrameCore::ReloadStateFile()
{
    m_lastOpen = tvn::StateOpenResult();
    if (m_busyLevel > 0)
        return m_lastOpen;  // a running operation holds the file already
    BeginOperation(true);
    const tvn::StateOpenResult opened = m_lastOpen;
    EndOperation(false, false);
    return opened;
}

void MainFrameCore::ShowStateMessages(const std::vector<tvn::StateMessage> &messages)
{
    for (const tvn::StateMessage &message : messages)
        ui::CurrentPrompts().Message(message.text, message.kind == tvn::StateMessage::kError
                                                       ? ui::MbOk | ui::MbIconError
                                                       : ui::MbOk | ui::MbIconInformation);
}

void MainFrameCore::ForgetStateFileTime()
{
    m_stateFileTime = platform::FileStamp();
}

// ---- connection --------------------------------------------------------------------------------

bool MainFrameCore::IsLinkOpen() const
{
    const CServerSocket *socket = const_cast<SessionControl &>(m_session).Socket();
    return socket && socket->IsOpen();
}

bool MainFrameCore::SendRequest(std::unique_ptr<WireMessage> request)
{
    if (!IsLinkOpen()) {
        char text[80];
        std::snprintf(text, sizeof text, "没有连接到服务器，请求 %d 未发送",
                      static_cast<int>(request->code));
        LogMessage(text);
        return false;
    }
    return m_session.Socket()->SendWireMessage(std::move(request));
}

void MainFrameCore::ClearViews()
{
    m_view.ClearViews();
}

void MainFrameCore::DeleteTemporaryFiles()
{
    std::string error;
    if (!platform::RemoveAllPrivateTempFolders(&error))
        LogMessage(error);
}

void MainFrameCore::SetRestarted()
{
    reconnecting = true;
}

bool MainFrameCore::RunConnectDialog(ConnectChoice &choice)
{
    CConnectDlg dialog({*choice.connections, choice.host, choice.autoConnect}, m_view.DialogParent());
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return false;
    choice.host = dialog.address;
    choice.port = dialog.port;
    choice.autoConnect = dialog.autoConnect;
    return true;
}

void MainFrameCore::DispatchReply(WireMessage &reply, const WireMessage *request, bool final)
{
    m_dispatcher.DispatchReply(reply, request, final);
    SettleDiffJob(*this);
    m_view.UpdateCommandStates();
}

void MainFrameCore::Disconnect(const char *reason)
{
    m_session.Disconnect(reason);
    m_jobs.Clear();
    m_view.UpdateCommandStates();
}

void MainFrameCore::OnDisconnected(const char *)
{
    // Replies for the pending copies can no longer come.
    m_jobs.Clear();
    m_view.UpdateCommandStates();
}

void MainFrameCore::LogMessage(const std::string &text)
{
    m_view.AppendLogLine(text);
}

void MainFrameCore::SetProgress(double fraction)
{
    m_view.SetProgress(fraction);
}

void MainFrameCore::SetLastCommandCode(int32_t code)
{
    lastRequestCode = code;
}

// ---- commands ----------------------------------------------------------------------------------

CommandContext MainFrameCore::Context() const
{
    CommandContext context;
    context.loggedIn = m_session.loggedIn;
    context.busy = m_busyLevel > 0;
    context.pane = m_focusedPane;
    context.extendedBuild = m_app.serverExtendedBuild;
    context.bugTracking = m_app.serverSupportsBugTracking;
    context.shareOpen = m_admin.ShareDialog() != nullptr;
    const tvn::ProjectTreeItem *item = SelectedItem();
    context.projectSelected = item != nullptr;
    context.historyOpen = !historyDialog.isNull();
    context.propertiesOpen = !propertiesDialog.isNull();
    context.searchResultsOpen = !searchResultsDialog.isNull();
    if (!item)
        return context;
    const std::string folder = tvn::GetWorkingFolder(item);
    context.projectHasWorkingFolder = !folder.empty();
    context.workingFolderExists = !folder.empty() && platform::IsFolder(folder);
    context.projectCloaked = item->Node().cloaked;
    context.projectDeploy = item->Node().deploy;
    const std::string project = tvn::GetTreeItemPath(item);
    const std::vector<std::string> rows = m_view.SelectedFileNames();
    context.selectedRows = static_cast<int>(rows.size());
    for (const std::string &name : rows) {
        const tvn::FileEntry *entry = item->Node().FindFile(name);
        if (!entry)
            continue;
        const int checkout = tvn::GetCheckoutState(entry, m_session.userName, project);
        if (checkout > 0)
            context.someSelectedCheckedOutByUser = true;
        if (checkout < 2 && entry->pinStatus <= 0)
            context.someSelectedNotCheckedOutHereAndNotPinned = true;
        if (entry->shared)
            context.someSelectedShared = true;
        if (rows.size() != 1)
            continue;
        context.oneRowNotCheckedOutByUser = checkout == 0;
        const auto working = platform::SafeJoin(folder, name);
        context.oneRowWorkingFileExists = working && platform::IsRegularFile(*working);
        context.oneRowMergeable =
            tvn::GetStatusText(*entry, folder, m_session.userName, project) == tvn::status::kNeedsMerge;
    }
    return context;
}

tvn::ProjectTreeItem *MainFrameCore::SelectedItem() const
{
    const std::string path = m_view.SelectedProjectPath();
    return path.empty() ? nullptr : tvn::FindTreeItemByPath(m_tree, path);
}

void MainFrameCore::ResetOperationAnswers()
{
    answers.choice = m_app.settings.handleModifiedLocalFiles;
    answers.prompt = m_app.settings.promptForModifiedLocalFiles;
    answers.applyToAll = false;
    answers.batchState = OperationAnswers::kRunning;
}

void MainFrameCore::ShowProjectFiles(const std::string &project)
{
    tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_tree, project);
    if (!item || item != SelectedItem())
        return;
    // A relative folder (an old state file may hold one) would name files below whatever the
    // current directory is: such a folder is shown as none.
    std::string folder = tvn::GetWorkingFolder(item);
    if (!tvn::IsUsableWorkingFolder(folder))
        folder.clear();
    for (const auto &entry : item->Node().files) {
        // A working copy that is gone was not fetched at any version any more.
        if (tvn::GetStatusText(*entry, folder, m_session.userName, project) == tvn::status::kMissing) {
            entry->localVersion = -1;
            entry->localTime.reset();
        }
    }
    m_view.SetWorkingFolderLabel(folder);
    m_view.FillFileList(item->Node(), folder, project);
}

void MainFrameCore::ShowFileEntry(const std::string &project, const tvn::FileEntry &entry)
{
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_tree, project);
    if (item && item == SelectedItem())
        m_view.UpdateFileRow(entry, tvn::GetWorkingFolder(item), tvn::GetTreeItemPath(item));
}

void MainFrameCore::RunCommand(CommandId id)
{
    const CommandSpec *command = FindCommand(id);
    if (!command || !IsCommandEnabled(command->rule, Context()))
        return;
    if (!command->handler) {
        std::string text = command->menuText;
        text = text.substr(0, text.find('\t'));
        LogMessage("这个命令在此版本中尚未提供: " + text);
        return;
    }
    (this->*command->handler)();
    m_view.UpdateCommandStates();
}

void MainFrameCore::OnDropFiles(const std::vector<std::string> &localPaths, const std::string &project)
{
    if (localPaths.empty() || !IsCommandEnabled(FindCommand(IdAddFiles)->rule, Context()))
        return;
    m_admin.OnDropFiles(localPaths, project);
    m_view.UpdateCommandStates();
}

void MainFrameCore::OnRowDoubleClick()
{
    if (m_busyLevel > 0 || m_view.SelectedFileNames().empty())
        return;
    const std::string &action = m_app.settings.doubleClickFiles;
    if (action == kViewFileAction) {
        RunCommand(IdViewFile);
    } else if (action == kEditFileAction) {
        RunCommand(IdEditFile);
    } else {
        m_viewEdit.AskViewOrEdit();
    }
}

void MainFrameCore::OnConnectToServer()
{
    openedByConnectCommand = true;
    m_session.OnConnectToServer();
}

void MainFrameCore::OnStopOperation()
{
    m_session.OnStopOperation();
}

void MainFrameCore::OnClearLog()
{
    m_view.ClearLog();
}

void MainFrameCore::OnChangePassword()
{
    CChangePasswordDlg dialog(m_session.password, m_view.DialogParent());
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return;
    BeginOperation(true);
    auto request = std::make_unique<WireMessage>();
    request->code = wire::ChangePassword;
    request->AddHeader("Password", dialog.newPassword);
    if (!SendRequest(std::move(request)))
        EndOperation(false, false);
}

void MainFrameCore::OnOptions()
{
    const ClientSettings &settings = m_app.settings;
    const auto timerSettings = [&settings] {
        return std::tuple(settings.sendKeepAlive, settings.keepAliveUpdateMinutes,
                          settings.updateFileList, settings.updateMinutes);
    };
    const auto timersBefore = timerSettings();
    platform::SettingsStore machine(platform::SettingsStore::LocalMachineFile(),
                                    platform::SettingsStore::Hive::LocalMachine);
    client_options::OptionsContext context;
    context.serverAllowsCompression = m_app.serverAllowsCompression != 0;
    context.machineSettings = &machine;
    client_options::COptionsDlg sheet(m_app.settings, context, m_view.DialogParent());
    if (ui::CurrentPrompts().RunModal(sheet) != ui::IdOk)
        return;
    if (timerSettings() != timersBefore)
        StartTimers();
    m_view.ApplyViewSettings();
}

void MainFrameCore::OnAbout()
{
    CAboutDlg dialog(m_view.DialogParent());
    ui::CurrentPrompts().RunModal(dialog);
}

void MainFrameCore::OnSupport()
{
    CSupportDlg dialog(m_view.DialogParent());
    ui::CurrentPrompts().RunModal(dialog);
}

void MainFrameCore::OnExit()
{
    m_view.CloseWindow();
}

// ---- timers, activation, close -----------------------------------------------------------------

void MainFrameCore::StartTimers()
{
    const ClientSettings &settings = m_app.settings;
    const struct {
        TimerId id;
        bool on;
        int minutes;
    } timers[] = {
        {RefreshTimer, settings.updateFileList, settings.updateMinutes},
        {KeepAliveTimer, settings.sendKeepAlive, settings.keepAliveUpdateMinutes},
    };
    for (const auto &timer : timers) {
        QTimer &qtimer = m_timers[timer.id - RefreshTimer];
        qtimer.stop();
        if (timer.on && timer.minutes >= 1)
            qtimer.start(timer.minutes * kMillisecondsPerMinute);
    }
}

bool MainFrameCore::TimerRunning(int timerId) const
{
    return m_timers[timerId - RefreshTimer].isActive();
}

void MainFrameCore::OnTimer(int timerId)
{
    if (!m_session.loggedIn || m_busyLevel > 0)
        return;
    if (timerId == RefreshTimer) {
        const CommandSpec *refresh = FindCommand(IdRefreshFileList);
        if (refresh && refresh->handler)
            (this->*refresh->handler)();
        return;
    }
    auto request = std::make_unique<WireMessage>();
    request->code = wire::KeepAlive;
    if (SendRequest(std::move(request)))
        LogMessage("发送保持活动信号到服务器");
}

void MainFrameCore::OnActivate()
{
    if (m_session.currentHost.empty() || !m_app.stateMutex)
        return;
    // Activation must never freeze the window while another program holds the state files: when
    // the lock is taken elsewhere, the re-read waits for the next activation.
    if (!m_app.stateMutex->TryLock())
        return;
    BeginOperation(true);
    EndOperation(false, false);
    m_app.stateMutex->Unlock();
}

void MainFrameCore::OnClose(const WindowRect &rect)
{
    if (!m_session.currentHost.empty() && !m_session.userName.empty() && m_tree.Root()) {
        BeginOperation(true);
        EndOperation(true, false);
    }
    const bool usable = !rect.minimized && rect.left > 0 && rect.top > 0 && rect.right > 0 &&
                        rect.bottom > 0 && rect.right - rect.left > 250 &&
                        rect.bottom - rect.top > 250;
    if (usable) {
        ClientSettings &settings = m_app.settings;
        settings.windowLeft = rect.left;
        settings.windowRight = rect.right;
        settings.windowTop = rect.top;
        settings.windowBottom = rect.bottom;
    }
}

void MainFrameCore::SetFocusedPane(FocusedPane pane)
{
    m_focusedPane = pane;
    m_view.UpdateCommandStates();
}

// ---- the selected project and its files ----------------------------------------------------------

tvn::FileEntry *MainFrameCore::FindEntry(const std::string &project, const std::string &file) const
{
    const tvn::ProjectNode *node = tvn::FindProjectNode(m_tree, project);
    return node ? node->FindFile(file) : nullptr;
}

void MainFrameCore::ShowSelectedWorkingFolder()
{
    m_view.SetWorkingFolderLabel(tvn::GetWorkingFolder(SelectedItem()));
}
