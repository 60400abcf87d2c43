// The session's viewing commands: comparison, history, properties, fetching chosen versions,
// visual merges and pins. The windows they open are modal and run on the plug-in's window
// thread while the calling thread waits, still holding the global lock; what their buttons
// ask of the session therefore runs without taking it again.
#include "external_programs.h"
#include "file_entry.h"
#include "history_body.h"
#include "local_path_map.h"
#include "local_time.h"
#include "merge_copies.h"
#include "platform/file_attributes.h"
#include "platform/prompts.h"
#include "platform/private_temp_folder.h"
#include "scc_app.h"
#include "scc_file_request.h"
#include "scc_history_dlg.h"
#include "scc_mapped_file.h"
#include "scc_session.h"
#include "scc_working_folder.h"
#include "tree_paths.h"
#include "version_diff_job.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"

namespace scc {

namespace {

// The quick comparisons the environment may ask for instead of the visual one: each answers
// from what the session knows, without a request.
constexpr SccLong kDiffQuickCompareBits = 0x70;

class SessionHistoryHost : public SccHistoryHost {
 public:
  SessionHistoryHost(CSccSession& session, CSccContext* context, std::string project,
                     std::string file)
      : session_(session), context_(context), project_(std::move(project)),
        file_(std::move(file)) {}

  bool PinFile(const std::string& version) override {
    return session_.PinFile(context_, project_, file_, version) == kOk;
  }
  bool UnpinFile() override { return session_.UnpinFile(context_, project_, file_) == kOk; }
  void GetFileVersion(const std::string& version) override {
    session_.GetFileVersion(context_, project_, file_, {version});
  }
  void CompareVersions(const std::string& first, const std::string& second) override {
    VersionComparison comparison{file_, first, second, std::string(),
                                 session_.App().settings.diffProgram};
    if (second.empty()) comparison.workingFolder = WorkingFolderOf(session_, *context_, project_);
    if (std::optional<DiffJob> job = MakeVersionDiffJob(comparison))
      session_.RequestDiffVersions(context_, std::move(*job), project_, file_);
  }

 private:
  CSccSession& session_;
  CSccContext* context_;
  std::string project_;
  std::string file_;
};

}  // namespace

void SccViewJobs::DropDiff() {
  if (diff) platform::RemovePrivateTempFolder(diff->firstFolder);
  diff.reset();
}

int CSccSession::GetFileVersion(CSccContext* context, const std::string& project,
                                const std::string& file, const std::vector<std::string>& versions) {
  const std::vector<std::string> wanted = versions.empty() ? std::vector<std::string>{""} : versions;
  int code = -1;
  for (const std::string& version : wanted) {
    auto request = FileRequest(wire::GetFile, project, file);
    if (!version.empty()) request->AddHeader("Version", version);
    request->AddHeader("Ignore-Remote-Dates", "yes");
    code = Exchange(context, std::move(request));
    if (code < 0) break;
  }
  return code;
}

void CSccSession::RequestDiffVersions(CSccContext* context, DiffJob job, const std::string& project,
                                      const std::string& file) {
  viewJobs_.DropDiff();
  std::vector<std::string> versions;
  if (!job.firstReady) versions.push_back(job.firstVersion);
  if (!job.secondReady) versions.push_back(job.secondVersion);
  viewJobs_.diff = std::move(job);
  GetFileVersion(context, project, file, versions);
  // Still pending: a copy did not come (an error reply, a lost connection), and never will.
  viewJobs_.DropDiff();
}

SccResult CSccSession::DiffFile(CSccContext* context, const std::string& file, SccLong options) {
  const tvn::TimeValue localTime = tvn::GetFileModTime(file);
  if (!localTime) return kFileNotExist;
  const MappedFile mapped = MapFile(*context, file);
  auto findEntry = [&]() -> const tvn::FileEntry* {
    tvn::ProjectNode* node = tvn::FindProjectNode(tree_, mapped.project);
    return node ? node->FindFile(mapped.name) : nullptr;
  };
  if (!(options & kDiffQuickCompareBits)) {
    if (ReportIfDisconnected()) return kAccessFailure;
    if (!findEntry()) return kFileNotExist;
    const std::string folder = MakeTimedTempFolder("%j%H%M%S");
    if (folder.empty()) {
      ShowError("无法为差异比较创建临时文件");
      return kNonSpecificError;
    }
    DiffJob job;
    job.firstFolder = folder;
    job.firstFile = folder + mapped.name;
    job.secondFile = file;
    job.secondReady = true;
    job.program = app_.settings.diffProgram;
    RequestDiffVersions(context, std::move(job), mapped.project, mapped.name);
    if (!connected_) return kAccessFailure;
  }
  // Looked up again: the fetch may have reloaded the tree from the state file.
  const tvn::FileEntry* entry = findEntry();
  if (!entry) return kFileNotExist;
  const bool differs = entry->localVersion != entry->serverVersion ||
                       !tvn::SameStoredTime(entry->localTime, localTime);
  return differs ? kFileDiffers : kOk;
}

SccResult CSccSession::ShowHistory(CSccContext* context, const std::vector<std::string>& names) {
  if (ReportIfDisconnected()) return kAccessFailure;
  if (names.empty()) return kOk;
  const MappedFile mapped = MapFile(*context, names.front());
  auto request = FileRequest(wire::GetFileHistory, mapped.project, mapped.name);
  request->AddHeader("Send-Action", "yes");
  request->AddHeader("Send Label Comment", "yes");
  const std::unique_ptr<WireMessage> reply = ExchangeForReply(context, std::move(request));
  if (!reply) return kAccessFailure;
  if (reply->code != wire::FileHistory) return kNonSpecificError;

  CSccHistoryDlg::Inputs inputs;
  inputs.file = mapped.name;
  inputs.rows = tvn::ParseHistoryBody(reply->Body(), app_.extendedBuild);
  const tvn::ProjectNode* node = tvn::FindProjectNode(tree_, mapped.project);
  const tvn::FileEntry* entry = node ? node->FindFile(mapped.name) : nullptr;
  // A file checked out through this very project keeps its pin: it cannot be changed here.
  inputs.pinnedVersion = entry ? entry->pinStatus : 0;
  if (entry && tvn::GetCheckoutState(entry, userName_, mapped.project) == 2) inputs.pinnedVersion = 0;
  bool fetched = false;
  app_.Ui().Run([&] {
    SessionHistoryHost host(*this, context, mapped.project, mapped.name);
    CSccHistoryDlg dialog(std::move(inputs), host);
    ui::CurrentPrompts().RunModal(dialog);
    fetched = dialog.Fetched();
  });
  return fetched ? kReloadFile : kOk;
}

SccResult CSccSession::ShowProperties(CSccContext* context, const std::string& path) {
  if (ReportIfDisconnected()) return kAccessFailure;
  auto request = std::make_unique<WireMessage>();
  request->code = wire::Interactive;
  // A folder is asked for as its project; a file with its name.
  if (platform::IsFolder(path)) {
    const auto project = MapLocalPath(context->localPath, context->project, path);
    request->AddHeader(wire::hdr::Project, project ? project->project : std::string());
  } else {
    const MappedFile mapped = MapFile(*context, path);
    request->AddHeader(wire::hdr::Project, mapped.project);
    request->AddHeader(wire::hdr::File, mapped.name);
  }
  const int code = Exchange(context, std::move(request));
  if (code < 0) return kAccessFailure;
  return code == wire::Properties ? kOk : kNonSpecificError;
}

void CSccSession::MergeFile(CSccContext* context, const std::string& project,
                            const std::string& file) {
  const tvn::ProjectNode* node = tvn::FindProjectNode(tree_, project);
  const tvn::FileEntry* entry = node ? node->FindFile(file) : nullptr;
  if (!entry) return;
  const std::string folder = MakeTimedTempFolder("%j%H%M%S");
  if (folder.empty()) {
    ShowError("无法创建动作目录");
    return;
  }
  const PendingMerge merge = MakePendingMerge({project, file, WorkingFolderOf(*this, *context, project),
                                               entry->localVersion, app_.settings.mergeProgram, folder});
  const std::string latest = entry->pinStatus > 0 ? std::to_string(entry->pinStatus) : std::string();
  viewJobs_.merges.push_back(merge);
  struct Copy {
    std::string version;
    const char* marker;
  };
  const Copy copies[] = {{merge.run.localVersionText, wire::cookie::GuiMergeBaselineFile},
                         {latest, wire::cookie::GuiMergeLatestFile}};
  for (const Copy& copy : copies) {
    auto request = FileRequest(wire::GetFile, project, file);
    if (!copy.version.empty()) request->AddHeader("Version", copy.version);
    request->AddHeader(copy.marker, "");
    request->AddHeader("Ignore-Remote-Dates", "yes");
    if (Exchange(context, std::move(request)) < 0) break;
  }
  // A merge whose copies did not both come is forgotten with its folder.
  for (auto pending = viewJobs_.merges.begin(); pending != viewJobs_.merges.end(); ++pending) {
    if (pending->run.temporaryFolder == folder) {
      platform::RemovePrivateTempFolder(folder);
      viewJobs_.merges.erase(pending);
      break;
    }
  }
}

SccResult CSccSession::PinFile(CSccContext* context, const std::string& project,
                               const std::string& file, const std::string& version) {
  if (ReportIfDisconnected()) return kAccessFailure;
  auto request = FileRequest(wire::PinFile, project, file);
  request->AddHeader("Version", version);
  const int code = Exchange(context, std::move(request));
  if (code < 0) return kAccessFailure;
  return code == wire::Success ? kOk : kNonSpecificError;
}

SccResult CSccSession::UnpinFile(CSccContext* context, const std::string& project,
                                 const std::string& file) {
  if (ReportIfDisconnected()) return kAccessFailure;
  const int code = Exchange(context, FileRequest(wire::UnpinFile, project, file));
  if (code < 0) return kAccessFailure;
  return code == wire::Success ? kOk : kNonSpecificError;
}

}  // namespace scc
