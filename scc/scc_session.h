#pragma once

#include <list>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bug_update_record.h"
#include "modified_file.h"
#include "platform/file_stamp.h"
#include "project_tree.h"
#include "scc_api.h"
#include "scc_context.h"
#include "scc_modified_choice.h"
#include "scc_socket.h"
#include "scc_view_jobs.h"
#include "state_store.h"
#include "wire_message.h"

namespace scc {

class CSccApp;
class CSccTimerWnd;

// The plug-in's one session with the server: the connection, the login, the project tree, the
// state-file bracket and the open projects. Every member runs inside the application's global
// lock on the caller's thread and blocks while it waits for replies.
class CSccSession {
 public:
  explicit CSccSession(CSccApp& app);
  virtual ~CSccSession();
  CSccSession(const CSccSession&) = delete;
  CSccSession& operator=(const CSccSession&) = delete;

  // 0 connected and logged in; -8 network failure; -15 a dialog cancelled or the login refused.
  // `afterFailure` is the call that follows a failed connect: it asks for the server.
  SccResult Connect(CSccContext* context, bool afterFailure);
  // Closes the connection and forgets the tree; unless "Auto Connect" is on, also the server.
  void Disconnect();
  SccResult HandleLoginReply(CSccContext* context, const WireMessage& greeting);

  // Loads the tree from the state file; asks the server for it only for a new state file or
  // when `update` asks for a refresh. 0 on a tree reply, -15 on another reply, -8 when the
  // connection failed.
  SccResult DownloadProjectTree(CSccContext* context, bool update);
  // The reply code to a file-list request for `project`; -1 when not connected or the
  // connection was lost.
  int GetFileList(CSccContext* context, const std::string& project);
  // The same, asked only to learn whether `project` exists: its 401 is the expected answer and
  // shows nothing; any other error is shown as for every file list.
  int ProbeFileList(CSccContext* context, const std::string& project);
  void SendKeepAlive();
  // Creates the project on the server, and its missing parents first: 0, or the code of the
  // reply that refused.
  int CreateProject(CSccContext* context, const std::string& project);

  // The state-file bracket. Begin returns true when the file was read because another process
  // had changed it.
  bool BeginOperation(bool load);
  void EndOperation(const std::string& project, bool save, bool force);
  void RefreshStateFile(const std::string& project);

  // Every reply read by a member comes here; the dispatcher copies what it keeps.
  void DispatchReply(CSccContext* context, const WireMessage& reply);

  // The command shape's first step: false (with "断开服务器" shown) when not connected.
  bool ReportIfDisconnected();
  // A status line for the environment (message type 1) when status texts go through it.
  void Status(std::string_view text);
  // An error message box.
  void ShowError(const std::string& text);
  // Closes and deletes the socket and clears the connected flag.
  void DropSocket();
  // The same after a failed send or receive, showing why.
  void ReportLostConnection();

  bool IsConnected() const { return connected_; }
  void SetConnected(bool connected) { connected_ = connected; }
  tvn::ProjectTree& Tree() { return tree_; }
  const std::string& Server() const { return server_; }
  int Port() const { return port_; }
  const std::string& Database() const { return database_; }
  const std::string& UserName() const { return userName_; }
  CSccTimerWnd* Timers() { return timers_.get(); }

  void SetOwnerWindow(SccWindow window) { ownerWindow_ = window; }
  void SetTextOut(SccTextOutProc textOut) { textOut_ = textOut; }
  std::list<CSccContext*>& OpenProjects() { return openProjects_; }

  // The file commands. `names` are the environment's local file (or folder) names; the result
  // is 0, 2 when the user cancelled, -8 when the connection is missing or was lost, -15 where
  // the command says so.
  SccResult GetFiles(CSccContext* context, const std::vector<std::string>& names);
  SccResult GetFolders(CSccContext* context, const std::vector<std::string>& folders,
                       SccLong options);
  SccResult CheckoutFiles(CSccContext* context, const std::vector<std::string>& names);
  SccResult UncheckoutFiles(CSccContext* context, const std::vector<std::string>& names);
  SccResult CheckinFiles(CSccContext* context, const std::vector<std::string>& names,
                         const std::string& comment, SccLong options);
  SccResult AddFiles(CSccContext* context, const std::vector<std::string>& names,
                     const std::string& comment, const std::vector<SccLong>& fileOptions);
  SccResult RemoveFiles(CSccContext* context, const std::vector<std::string>& names);
  SccResult RenameFile(CSccContext* context, const std::string& oldName,
                       const std::string& newName);

  // The modified-file choice of the running command.
  ModifiedFileChoice& ModifiedChoice() { return modifiedChoice_; }

  // Set by the check-in's advanced options, consumed by the next check-in.
  std::optional<BugUpdateRecord>& PendingBugUpdate() { return pendingBugUpdate_; }
  // Server paths ("project/file") whose automatic merge failed during the running get.
  std::vector<std::string>& FilesNeedingMerge() { return filesNeedingMerge_; }
  // After a get: offers the list of files that need a merge, then empties it.
  void ShowMergeSummary(CSccContext* context);

  // The viewing commands. `file` is the environment's full local name.
  // 0 when the file agrees with the version fetched last, 6 when it differs, -28 when it cannot
  // be read or the server does not have it. Unless a quick-comparison bit of `options` is set,
  // the server's version is fetched first and the compare program shows both.
  SccResult DiffFile(CSccContext* context, const std::string& file, SccLong options);
  // The history of the first name: 5 when the dialog fetched a version into the working folder
  // (the environment reloads the file), else 0; -15 for another reply, -8 disconnected.
  SccResult ShowHistory(CSccContext* context, const std::vector<std::string>& names);
  // A file's or a folder's properties: 0 when they were shown, -15 for another reply.
  SccResult ShowProperties(CSccContext* context, const std::string& path);
  // Fetches `file` of `project`: the latest version when `versions` is empty, else each named
  // version in turn. The reply code of the last request; -1 when the connection failed.
  int GetFileVersion(CSccContext* context, const std::string& project, const std::string& file,
                     const std::vector<std::string>& versions);
  // Fetches the versions a comparison still needs; its program starts when both are there.
  void RequestDiffVersions(CSccContext* context, DiffJob job, const std::string& project,
                           const std::string& file);
  // Fetches the baseline and the latest version of `file` for a visual merge.
  void MergeFile(CSccContext* context, const std::string& project, const std::string& file);
  // 0 on success, -15 for another reply, -8 disconnected.
  SccResult PinFile(CSccContext* context, const std::string& project, const std::string& file,
                    const std::string& version);
  SccResult UnpinFile(CSccContext* context, const std::string& project, const std::string& file);
  // Sends `request` (it becomes the last request) inside a state-file bracket and reads one
  // reply, which is dispatched; the reply code, or -1 when the send or the read failed. The
  // bracket is closed afterwards whatever the reply, so an ignored reply cannot keep
  // "TvnMutex" held.
  int Exchange(CSccContext* context, std::unique_ptr<WireMessage> request);
  // The same, handing back the reply after it was dispatched; null when the send or the read
  // failed.
  std::unique_ptr<WireMessage> ExchangeForReply(CSccContext* context,
                                                std::unique_ptr<WireMessage> request);
  // Sends `request` (it becomes the last request) and reads one reply, which is not dispatched:
  // for the exchanges that read their replies themselves. Null when the send or the read failed.
  std::unique_ptr<WireMessage> RoundTrip(std::unique_ptr<WireMessage> request);

  SccViewJobs& ViewJobs() { return viewJobs_; }
  const WireMessage* LastRequest() const { return lastRequest_.get(); }
  CSccApp& App() { return app_; }

 private:
  SccResult ConnectTo(CSccContext* context);
  bool AskForServer();
  // The login dialog; false when it was cancelled.
  bool AskForLogin(const WireMessage& greeting);
  void ForgetServer();
  void OnLoginSucceeded();
  void OnProjectTree(const WireMessage& reply);
  void OnFileList(const WireMessage& reply);
  void OnSuccess(CSccContext* context, const WireMessage& request);
  // After a pin or unpin: the working copy is fetched at `version` (the server's when not
  // above 0), unless it changed and the user keeps it.
  void RefetchAfterPin(CSccContext* context, const std::string& project, const std::string& file,
                       int32_t version);
  // The received-file writer: the file placed in the folder of its project below the context's.
  void OnFile(CSccContext* context, const WireMessage& reply);
  void OnFileInfo(CSccContext* context, const WireMessage& reply);
  void OnFileLocked(CSccContext* context, const WireMessage& reply);
  void OnFileUnlocked(const WireMessage& reply);
  void OnFileAdded(CSccContext* context, const WireMessage& reply);
  void OnCheckinComplete(CSccContext* context, const WireMessage& reply);
  void OnCheckinConflict(CSccContext* context, const WireMessage& reply);
  void OnBugTrackingLogin(CSccContext* context);
  // The working copy of a server file below the context's local path; empty when the project
  // maps to no folder or the name cannot be a local name.
  std::string LocalPathOf(const CSccContext* context, const std::string& project,
                          const std::string& file) const;
  // Request 105 for `file`, at `version` when that is above 0.
  static std::unique_ptr<WireMessage> FetchRequest(const std::string& project,
                                                   const std::string& file, int32_t version);
  // The get that follows a check-out, a file information or a pin: the reply code, or -1.
  int FetchFile(CSccContext* context, const std::string& project, const std::string& file,
                int32_t version);
  // Merges a newer server version into the changed working copy; a file that cannot be merged
  // is listed for the merge summary and left as it was.
  void MergeIntoWorkingCopy(const WireMessage& reply, const std::string& localPath,
                            tvn::FileEntry& entry);
  // The merge itself: false when it could not be done and the working copy is unchanged.
  bool MergeWithServerVersion(const WireMessage& reply, const std::string& localPath,
                              tvn::FileEntry& entry);
  // The status line of a request about `name`, unless it is one of the environment's
  // temporary files.
  void FileStatus(const std::string& format, const std::string& name);

  struct NamedFile;
  NamedFile FindNamedFile(const CSccContext& context, const std::string& localPath);
  // Whether the command fetches the named file, asking about a changed working copy.
  tvn::FetchDecision DecideFetch(const NamedFile& named);
  // Checked out by this user: here, or elsewhere and the user agrees to go on from here.
  bool ConfirmOtherCheckoutPlace(const NamedFile& named, const char* proceedText);
  // The command's own fetch: with its choice for a changed working copy and the time rule.
  int FetchForCommand(CSccContext* context, const NamedFile& named);
  int SendFileRequest(CSccContext* context, std::unique_ptr<WireMessage> request,
                      const char* statusFormat, const std::string& name);
  // An add or check-in of the named file's bytes; null (shown) when the file cannot be sent.
  std::unique_ptr<WireMessage> UploadRequest(int code, const NamedFile& named,
                                             const std::string& log, bool keepCheckedOut);
  SccResult GetFile(CSccContext* context, const std::string& localPath, bool askInfo);
  // Every command starts with the settings' modified-file choice and no resent check-ins.
  void StartCommand();
  // The item of a project, made below its parent's item when the tree does not know it yet;
  // null when the parent is missing too or the name cannot be a project.
  tvn::ProjectTreeItem* EnsureTreeItem(const std::string& project);
  // 403, 408, 411, 416-420: the server is forgotten and the connection closed.
  void CloseAfterRefusal();
  void ForgetRememberedPassword();
  bool CompressionAllowed() const;
  void ShowStateMessages(const std::vector<tvn::StateMessage>& messages);

  CSccApp& app_;
  std::unique_ptr<CSccSocket> socket_;
  int nesting_ = 0;
  tvn::StateFileHandle stateFile_;
  platform::FileStamp stateStamp_;
  bool stateLocked_ = false;   // the outermost level holds "TvnMutex"
  bool stateCreated_ = false;  // the last open found no state file and started one
  std::string stateRootLine_ = "$/";
  bool connected_ = false;
  int port_ = -1;
  std::string server_;
  std::string userName_;
  std::string password_;
  std::string database_;
  SccWindow ownerWindow_ = nullptr;
  tvn::ProjectTree tree_;
  std::unique_ptr<CSccTimerWnd> timers_;
  SccTextOutProc textOut_ = nullptr;
  std::unique_ptr<WireMessage> lastRequest_;
  // The running file-list request is a probe: a missing project is its answer, not an error.
  bool probingProject_ = false;
  std::list<CSccContext*> openProjects_;
  std::optional<BugUpdateRecord> pendingBugUpdate_;
  // Server paths (folded) whose check-in was resent after a 419 in the running command.
  std::set<std::string> resentCheckins_;
  ModifiedFileChoice modifiedChoice_;
  std::vector<std::string> filesNeedingMerge_;
  SccViewJobs viewJobs_;
};

// The project above a server path: "$/a/b" gives "$/a", "$/a" the root "$/".
std::string ParentProject(const std::string& project);

// Texts of the session.
inline constexpr char kDisconnectedText[] = "断开服务器";
inline constexpr char kSecurePortText[] = "标准版客户端无法连接到加密端口";
inline constexpr char kInvalidProtocolText[] =
    "The server you are connecting to has an invalid protocol version for this client";

}  // namespace scc
