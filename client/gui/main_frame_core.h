#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "admin_commands.h"
#include "admin_replies.h"
#include "checkin_commands.h"
#include "checkin_replies.h"
#include "checkout_commands.h"
#include "undo_commands.h"
#include "view_edit_commands.h"
#include "command_table.h"
#include "file_list_commands.h"
#include "file_replies.h"
#include "get_commands.h"
#include "project_tree_replies.h"
#include "received_file_writer.h"
#include "pending_jobs.h"
#include "platform/durable_batch.h"
#include "platform/file_stamp.h"
#include "project_tree.h"
#include "reply_dispatcher.h"
#include "search_commands.h"
#include "server_socket_owner.h"
#include "session_control.h"
#include "state_store.h"

class CClientApp;
class CBugTrackingLoginDlg;
class CHistoryDlg;
class CPropertiesDlg;
class CSearchResultsDlg;
class QDialog;
class FrameView;
class WireMessage;

// The window rectangle as the window system reports it, for the settings kept at close.
struct WindowRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool minimized = false;
};

// What one command has decided so far about locally modified files, shared by the per-file
// workers and the received-file writer until the command's last reply.
struct OperationAnswers
{
    static constexpr int kRunning = 1;
    static constexpr int kCancelled = 2;

    std::string choice;      // a text of the modified-file prompt
    bool prompt = false;     // ask for each modified file
    bool applyToAll = false; // the prompt's answer holds for the rest of the command
    int batchState = kRunning;
};

// The main frame's decisions, without widgets: the operation bracket over the state file and
// "TvnMutex", the command table's handlers and enable rules, the timers, activation and close,
// and the connection with its reply dispatcher. `CMainFrame` owns one and shows what it decides;
// tests drive one against tvnserver with a FrameView of their own.
class MainFrameCore : public QObject, public SessionHost, public ServerSocketOwner
{
public:
    enum TimerId { RefreshTimer = 1, KeepAliveTimer = 2 };

    MainFrameCore(CClientApp &app, FrameView &view);
    ~MainFrameCore() override;

    CClientApp &App() { return m_app; }
    FrameView &View() { return m_view; }
    SessionControl &Session() { return m_session; }
    tvn::ProjectTree &Tree() { return m_tree; }

    // The operation bracket. BeginOperation(true) at the outermost level takes "TvnMutex" and
    // re-reads the state file when another program changed it (true then); EndOperation at the
    // outermost level saves (or only closes) the state file and releases the mutex if, and only
    // if, the outermost BeginOperation took it. `reset` ends every level at once.
    bool BeginOperation(bool reload) override;
    int EndOperation(bool save, bool reset) override;
    int BusyLevel() const { return m_busyLevel; }
    bool HoldsStateLock() const { return m_stateLockTaken; }

    // Sends a request registered for its reply; refused (false, logged) on a closed link.
    bool SendRequest(std::unique_ptr<WireMessage> request);
    bool IsLinkOpen() const;

    // Commands: runs the handler of the table, when its rule allows it now.
    void RunCommand(CommandId id);
    CommandContext Context() const;
    void OnConnectToServer();
    void OnStopOperation();
    void OnClearLog();
    void OnChangePassword();
    void OnOptions();
    void OnSupport();
    void OnAbout();
    void OnExit();
    void OnAddFiles() { m_admin.OnAddFiles(); }
    void OnCreateProject() { m_admin.OnCreateProject(); }
    void OnDelete() { m_admin.OnDelete(); }
    void OnRename() { m_admin.OnRename(); }
    void OnMove() { m_admin.OnMove(); }
    void OnLabel() { m_admin.OnLabel(); }
    void OnShare() { m_admin.OnShare(); }
    void OnBranch() { m_admin.OnBranch(); }
    void OnCloakProject() { m_admin.OnCloak(); }
    void OnWebDeploy() { m_admin.OnWebDeploy(); }
    void OnCheckOut() { m_checkout.OnCheckOut(); }
    void OnCheckIn() { m_checkin.OnCheckIn(); }
    void OnUndoCheckOut() { m_undo.OnUndoCheckOut(); }
    CheckoutCommands &Checkout() { return m_checkout; }
    CheckinCommands &Checkin() { return m_checkin; }
    UndoCommands &Undo() { return m_undo; }
    CheckinReplies &CheckinReplyHandler() { return m_checkinReplies; }
    void ResetCheckInResends() { m_checkinReplies.ResetResends(); }

    AdminCommands &Admin() { return m_admin; }
    AdminReplies &AdminReplyHandler() { return m_adminReplies; }

    void OnGetLatestVersion() { m_get.OnGetLatestVersion(); }
    void OnRefreshFileList() { m_fileLists.OnRefreshFileList(); }
    void OnRefreshProjectTree() { m_fileLists.OnRefreshTree(); }
    void OnSetWorkingFolder() { m_fileLists.OnSetWorkingFolder(); }
    // A double-click on a row: views or edits it as "Double-click Files" says, else asks.
    void OnRowDoubleClick();
    // Local paths dropped on a project of the tree or on the list of the selected one: added as
    // the add-files command would, and only when that command could run.
    void OnDropFiles(const std::vector<std::string> &localPaths, const std::string &project);

    // The command workers and reply handlers, for the dispatcher and each other.
    FileListCommands &FileLists() { return m_fileLists; }
    GetCommands &Get() { return m_get; }
    FileReplies &FileReplyHandler() { return m_fileReplies; }
    ProjectTreeReplies &TreeReplies() { return m_treeReplies; }
    ReceivedFileWriter &Writer() { return m_writer; }
    // Received files placed without a flush each; made durable before the state file is saved.
    platform::DurableBatch &ReceivedFiles() { return m_receivedFiles; }

    // Resets the answers from the settings at the start of a command.
    void ResetOperationAnswers();
    OperationAnswers answers;

    // The selected project's item; null when none is selected.
    tvn::ProjectTreeItem *SelectedItem() const;
    // Shows the project's files (when it is the selected one) after the model changed, forgetting
    // the local versions of working copies that are gone.
    void ShowProjectFiles(const std::string &project);
    // The entry of a file of a project; null when either is unknown.
    tvn::FileEntry *FindEntry(const std::string &project, const std::string &file) const;
    // The working-folder label of the file pane from the selected project.
    void ShowSelectedWorkingFolder();
    // Refreshes one file's row when its project is shown.
    void ShowFileEntry(const std::string &project, const tvn::FileEntry &entry);

    // Reading commands and the small local ones (their own file: query_commands.cpp).
    void OnShowHistory();
    void OnShowDifferences();
    void OnShowMerge();
    void OnResolveStatus();
    void OnStatusSearch();
    void OnShowMyOpenBugs();
    void OnViewFile() { m_viewEdit.OnViewFile(); }
    void OnEditFile() { m_viewEdit.OnEditFile(); }
    void OnProperties();
    void OnExploreWorkingFolder();
    void OnCopyToClipboard();
    void OnUserGuide();

    // A comparison of the working copy of a file with the server's latest version.
    void PrepareDiffCopies(const std::string &projectPath, const std::string &fileName);
    // Sends the requests for the server sides of `job`, which becomes the pending comparison.
    void RequestDiffVersions(DiffJob job, const std::string &projectPath, const std::string &fileName);
    void StartGuiMerge(const std::string &projectPath, const std::string &fileName);
    void ViewFile(const std::string &projectPath, const std::string &fileName, const std::string &program);
    void RequestFileHistory(const std::string &projectPath, const std::string &fileName);
    // The worker for a "Project Diff" file list: copies the local side and asks for every file.
    void CompareProjectFolder(const tvn::ProjectNode &node, const std::string &workingFolder,
                              const std::string &projectPath);

    // The jobs waiting for server copies.
    PendingJobs &Jobs() { return m_jobs; }
    SearchCommands &Search() { return m_search; }
    // The working folder of a server project (inherited from above when not set); empty: none.
    std::string WorkingFolderOf(const std::string &projectPath) const;

    // The modeless dialogs of which at most one is open; cleared when their window goes.
    QPointer<CHistoryDlg> historyDialog;
    QPointer<CPropertiesDlg> propertiesDialog;
    QPointer<CSearchResultsDlg> searchResultsDialog;

    // The periodic refresh and keep-alive timers from the settings; periods below one minute are
    // not started (a zero or tiny value would flood the server).
    void StartTimers();
    void OnTimer(int timerId);
    bool TimerRunning(int timerId) const;

    void OnActivate();
    // Saves the state and the window's placement; call before the window closes.
    void OnClose(const WindowRect &rect);
    void SetFocusedPane(FocusedPane pane);
    FocusedPane GetFocusedPane() const { return m_focusedPane; }

    // Login state that the dispatcher and the commands share.
    bool reconnecting = false;
    bool openedByConnectCommand = false;
    std::string databaseAlias;
    int32_t lastRequestCode = -1;

    // SessionHost
    void ClearViews() override;
    void DeleteTemporaryFiles() override;
    void ForgetStateFileTime() override;
    void SetRestarted() override;
    bool RunConnectDialog(ConnectChoice &choice) override;
    void OnDisconnected(const char *reason) override;

    // Ends the session from the client's side (null: quietly, keeping the identity).
    void Disconnect(const char *reason);

    // ServerSocketOwner
    void DispatchReply(WireMessage &reply, const WireMessage *request, bool final) override;
    void LogMessage(const std::string &text) override;
    void SetProgress(double fraction) override;
    void SetLastCommandCode(int32_t code) override;

    // Opens the state file of the session's server and database with reload and hands it back
    // without rewriting it; returns what the open reported (the login uses it).
    tvn::StateOpenResult ReloadStateFile();

private:
    void ShowStateMessages(const std::vector<tvn::StateMessage> &messages);
    bool OpenStateFileLocked(tvn::StateOpenResult &result);
    void CloseStateFile(bool save);

    CClientApp &m_app;
    FrameView &m_view;
    tvn::ProjectTree m_tree;
    SessionControl m_session;
    ReplyDispatcher m_dispatcher;
    AdminCommands m_admin{*this};
    AdminReplies m_adminReplies{*this};
    CheckoutCommands m_checkout{*this};
    CheckinCommands m_checkin{*this};
    UndoCommands m_undo{*this};
    ViewEditCommands m_viewEdit{*this};
    CheckinReplies m_checkinReplies{*this};
    FileListCommands m_fileLists{*this};
    GetCommands m_get{*this};
    FileReplies m_fileReplies{*this};
    ProjectTreeReplies m_treeReplies{*this};
    ReceivedFileWriter m_writer{*this};
    platform::DurableBatch m_receivedFiles;

    int m_busyLevel = 0;
    bool m_stateLockTaken = false;
    tvn::StateFileHandle m_stateFile;
    platform::FileStamp m_stateFileTime;
    tvn::StateOpenResult m_lastOpen;  // what the last outermost open reported
    FocusedPane m_focusedPane = FocusedPane::ProjectTree;

    std::array<QTimer, 2> m_timers;
    PendingJobs m_jobs;
    SearchCommands m_search{*this};
};
