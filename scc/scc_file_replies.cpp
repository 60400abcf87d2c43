// The plug-in's file replies: received files, check-out, undo, add and check-in confirmations,
// the check-in conflict and the bug-tracking login. The working copy of a reply's file is found
// from the context's project and local path; follow-up requests are sent and their replies
// dispatched before the handler returns.
#include <ctime>

#include "auto_merge_files.h"
#include "binding_file.h"
#include "bug_dialogs.h"
#include "checkin_entry_updates.h"
#include "checkin_followups.h"
#include "decimal_text.h"
#include "file_requests.h"
#include "local_files.h"
#include "local_path_map.h"
#include "local_time.h"
#include "no_case.h"
#include "platform/atomic_file.h"
#include "platform/file_attributes.h"
#include "platform/private_temp_folder.h"
#include "platform/prompts.h"
#include "platform/safe_join.h"
#include "project_tree_edits.h"
#include "received_file_decision.h"
#include "scc_app.h"
#include "scc_file_types.h"
#include "scc_session.h"
#include "server_name.h"
#include "tree_paths.h"
#include "upload_request.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"

namespace scc {

namespace {

namespace hdr = file_requests::hdr;

std::string ProjectOf(const WireMessage& message) {
  return tvn::NormalizeProjectPath(HeaderOrEmpty(message, wire::hdr::Project));
}

// Every component below the root can name a folder: the server's project path then maps to a
// folder inside the context's local path, never beside or above it.
bool IsProjectOfNames(const std::string& project) {
  if (project.rfind("$/", 0) != 0) return false;
  size_t start = 2;
  while (start < project.size()) {
    const size_t slash = project.find('/', start);
    const size_t end = slash == std::string::npos ? project.size() : slash;
    if (!tvn::IsValidServerName(std::string_view(project).substr(start, end - start)))
      return false;
    start = end + 1;
  }
  return true;
}

std::string DayStamp() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%j%H%M%S", &local);
  return stamp;
}

}  // namespace

std::string CSccSession::LocalPathOf(const CSccContext* context, const std::string& project,
                                     const std::string& file) const {
  if (!context || !IsProjectOfNames(project)) return {};
  const auto folder = MapProjectToLocalFolder(context->project, context->localPath, project);
  if (!folder || folder->empty()) return {};
  const auto path = platform::SafeJoin(*folder, file);
  return path ? *path : std::string();
}

void CSccSession::FileStatus(const std::string& format, const std::string& name) {
  const size_t slash = name.rfind('/');
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  // The environment's own temporary files are not worth a line.
  if (base.rfind("~sak", 0) == 0) return;
  Status(format + name);
}

std::unique_ptr<WireMessage> CSccSession::FetchRequest(const std::string& project,
                                                       const std::string& file,
                                                       int32_t version) {
  auto request = std::make_unique<WireMessage>();
  request->code = wire::GetFile;
  request->AddHeader(wire::hdr::Project, project);
  request->AddHeader(wire::hdr::File, file);
  if (version > 0) request->AddHeader(hdr::Version, std::to_string(version));
  request->AddHeader(hdr::IgnoreRemoteDates, "yes");
  request->AddHeader(hdr::SendCheckoutProject, "");
  return request;
}

int CSccSession::FetchFile(CSccContext* context, const std::string& project,
                           const std::string& file, int32_t version) {
  FileStatus("Retrieving File: ", LocalPathOf(context, project, file));
  return Exchange(context, FetchRequest(project, file, version));
}

void CSccSession::OnFile(CSccContext* context, const WireMessage& reply) {
  const WireMessage& request = *lastRequest_;
  const std::string project = ProjectOf(reply);
  const std::string& file = HeaderOrEmpty(reply, wire::hdr::File);
  // The replies of a get project leave the bracket open until its end.
  const bool closeAfter = request.code != wire::GetProject;
  auto done = [&] {
    if (closeAfter) EndOperation(project, true, false);
  };
  const std::string* versionText = reply.GetHeader(hdr::Version);
  int32_t version = -1;
  // Every part of the path comes from the server: the file must be a name, the version a
  // number, and the project the one asked for or below it.
  if (!tvn::IsValidServerName(file) || (versionText && !tvn::ParseDecimal(*versionText, version)) ||
      !tvn::IsProjectWithin(project, ProjectOf(request))) {
    ShowError(tvn::RefusedNameMessage(project + "/" + file));
    done();
    return;
  }
  const std::string local = LocalPathOf(context, project, file);
  if (local.empty()) {
    ShowError("无法创建文件: " + file);
    done();
    return;
  }
  if (!tvn::CreateFolderPath(local.substr(0, local.rfind('/')))) {
    app_.Ui().Message("无法创建动作目录", ui::MbOk | ui::MbIconError);
    done();
    return;
  }
  tvn::ProjectTreeItem* item = EnsureTreeItem(project);
  tvn::ProjectNode* node = item ? &item->Node() : nullptr;
  tvn::FileEntry* entry = node ? node->FindFile(file) : nullptr;
  const bool untracked = !versionText || !node;
  const bool requestedVersion = request.GetHeader(hdr::Version) || request.GetHeader("Label");
  // A fetch of the command carries its choice; the follow-ups of replies go by the command's.
  const std::string* choiceText = request.GetHeader(hdr::ModifiedFile);
  const ModifiedHandling handling =
      choiceText ? ReadModifiedHandling(*choiceText) : modifiedChoice_.handling;

  // An entry for a file the model did not know, with what the reply says of the server's side.
  auto addEntry = [&] {
    entry = node->FindOrAddFile(file);
    entry->serverVersion = version;
    entry->serverDate = tvn::ParseDateText(HeaderOrEmpty(reply, hdr::Date));
    entry->checkedOutBy = HeaderOrEmpty(reply, hdr::LockedBy);
  };

  ReceivedFileFacts facts;
  facts.node = node;
  facts.entry = entry;
  facts.localPath = local;
  facts.userName = userName_;
  facts.project = project;
  facts.ignoreEditedFiles = app_.settings.ignoreEditedFiles;
  facts.overwriteRequested = handling == ModifiedHandling::kOverwrite;
  // The command asked before it fetched: its choice is the answer.
  const ReceivedFileAction action = DecideReceivedFile(facts, [&] {
    switch (handling) {
      case ModifiedHandling::kOverwrite:
        return WorkingCopyAnswer::kOverwrite;
      case ModifiedHandling::kKeepMergeLater:
        return WorkingCopyAnswer::kKeep;
      case ModifiedHandling::kAutoMerge:
        break;
    }
    return WorkingCopyAnswer::kByState;
  });
  if (action == ReceivedFileAction::kUnknownState) {
    Status("File has \"Unknown\" status and cannot be automatically merged: " + local);
    filesNeedingMerge_.push_back(project + "/" + file);
    if (!entry) addEntry();
    done();
    return;
  }
  if (action == ReceivedFileAction::kMerge) {
    MergeIntoWorkingCopy(reply, local, *entry);
    done();
    return;
  }

  if (action == ReceivedFileAction::kWrite) {
    // The old file stays whole until the new one is complete on disk.
    if (!platform::ReplaceFileAtomically(local, reply.Body())) {
      app_.Ui().Message("无法打开文件: " + local, ui::MbOk | ui::MbIconError);
      done();
      return;
    }
    platform::SetReadOnly(local, false);
    const std::string& mode = app_.settings.setTimeLocalFiles;
    tvn::TimeValue time;
    if (tvn::EqualsNoCase(mode, "Check In") && reply.GetHeader(hdr::Date))
      time = tvn::ParseDateText(HeaderOrEmpty(reply, hdr::Date));
    else if (tvn::EqualsNoCase(mode, "Modification") && reply.GetHeader("Mod Time"))
      time = tvn::ParseDateText(HeaderOrEmpty(reply, "Mod Time"));
    if (time && !platform::SetLastWriteTime(local, *time))
      app_.Ui().Message(local + " - 无法设置文件的时间戳", ui::MbOk);
    if (node && !untracked) {
      if (!entry) addEntry();
      entry->localVersion = version;
      // A requested older version leaves the server's latest version as it was.
      if (!requestedVersion) entry->serverVersion = version;
      entry->localTime = tvn::GetFileModTime(local);
    }
    if (IsSccBoundFileName(file)) WriteSccBindingFile(local, app_.auxPath, project);
  }

  if (untracked) {
    platform::SetReadOnly(local, true);
  } else {
    if (!entry) addEntry();
    if (tvn::GetCheckoutState(entry, userName_, project) < 2 && app_.settings.makeFilesReadOnly &&
        platform::FileExists(local))
      platform::SetReadOnly(local, true);
  }
  done();
}

void CSccSession::MergeIntoWorkingCopy(const WireMessage& reply, const std::string& localPath,
                                       tvn::FileEntry& entry) {
  if (MergeWithServerVersion(reply, localPath, entry)) return;
  Status("Automatic merge failed for file: " + localPath);
  filesNeedingMerge_.push_back(ProjectOf(reply) + "/" + HeaderOrEmpty(reply, wire::hdr::File));
}

bool CSccSession::MergeWithServerVersion(const WireMessage& reply, const std::string& localPath,
                                         tvn::FileEntry& entry) {
  const std::string project = ProjectOf(reply);
  const std::string& file = HeaderOrEmpty(reply, wire::hdr::File);
  std::string folder;
  if (!platform::CreatePrivateTempFolder(DayStamp(), &folder)) {
    ShowError("无法创建动作目录");
    return false;
  }
  struct FolderGuard {
    std::string path;
    ~FolderGuard() { platform::RemovePrivateTempFolder(path); }
  } guard{folder};
  const std::string localVersion = std::to_string(entry.localVersion);
  const std::string latest = folder + "/Version_" + HeaderOrEmpty(reply, hdr::Version) + "_" + file;
  const std::string baseline = folder + "/Version_" + localVersion + "_" + file;
  const std::string merged = folder + "/Merged_" + file;
  if (!platform::ReplaceFileAtomically(latest, reply.Body())) {
    ShowError("无法创建文件: " + latest);
    return false;
  }
  // The version the working copy started from, read here at once: nothing else may claim it.
  WireMessage request;
  request.code = wire::GetFile;
  request.AddHeader(wire::hdr::Project, project);
  request.AddHeader(wire::hdr::File, file);
  request.AddHeader(hdr::Version, localVersion);
  request.AddHeader(wire::cookie::AutoMergeBaselineFile, "");
  request.AddHeader(hdr::IgnoreRemoteDates, "yes");
  if (!socket_ || !socket_->SendWireMessage(request, CompressionAllowed())) {
    connected_ = false;
    return false;
  }
  const std::unique_ptr<WireMessage> base = socket_->ReceiveMessage();
  if (!base) {
    ReportLostConnection();
    return false;
  }
  if (base->code != wire::File || !platform::ReplaceFileAtomically(baseline, base->Body()))
    return false;
  const int result = AutoMergeFiles(baseline, localPath, latest, merged);
  if (result != kAutoMergeNothingToMerge && result != kAutoMergeMerged) return false;
  std::string bytes;
  if (!tvn::ReadFileBytes(merged, bytes)) {
    ShowError("无法打开文件: " + merged);
    return false;
  }
  platform::SetReadOnly(localPath, false);
  if (!platform::ReplaceFileAtomically(localPath, bytes)) {
    ShowError("无法打开文件: " + localPath);
    return false;
  }
  entry.localVersion = entry.serverVersion = HeaderNumberOr(reply, hdr::Version, entry.serverVersion);
  entry.serverDate = tvn::ParseDateText(HeaderOrEmpty(reply, hdr::Date));
  if (!HeaderOrEmpty(reply, hdr::LockedBy).empty()) entry.checkedOutBy = HeaderOrEmpty(reply, hdr::LockedBy);
  if (!HeaderOrEmpty(reply, hdr::LockedProject).empty())
    entry.checkedOutProject = HeaderOrEmpty(reply, hdr::LockedProject);
  entry.localTime = tvn::GetFileModTime(localPath);
  return true;
}

void CSccSession::OnFileInfo(CSccContext* context, const WireMessage& reply) {
  const std::string project = ProjectOf(*lastRequest_);
  const std::string file = HeaderOrEmpty(*lastRequest_, wire::hdr::File);
  tvn::ProjectNode* node = tvn::FindProjectNode(tree_, project);
  tvn::FileEntry* entry = node ? node->FindFile(file) : nullptr;
  if (entry) {
    entry->serverVersion = HeaderNumberOr(reply, hdr::Version, entry->serverVersion);
    if (const std::string* date = reply.GetHeader(hdr::Date)) entry->serverDate = tvn::ParseDateText(*date);
  }
  EndOperation(project, true, false);
  if (entry && entry->localVersion != entry->serverVersion)
    FetchFile(context, project, file, entry->pinStatus);
}

void CSccSession::OnFileLocked(CSccContext* context, const WireMessage& reply) {
  const std::string project = ProjectOf(reply);
  const std::string file = HeaderOrEmpty(reply, wire::hdr::File);
  const std::string local = LocalPathOf(context, project, file);
  if (!local.empty()) tvn::MakeFileWritable(local);
  tvn::ProjectNode* node = tvn::FindProjectNode(tree_, project);
  tvn::FileEntry* entry = node ? node->FindFile(file) : nullptr;
  if (entry) ApplyFileLocked(*entry, reply, userName_, project);
  EndOperation(project, true, false);
  if (entry && entry->localVersion != entry->serverVersion && !app_.settings.dontReplaceLocalCopy)
    FetchFile(context, project, file, entry->pinStatus);
}

void CSccSession::OnFileUnlocked(const WireMessage& reply) {
  const std::string project = ProjectOf(reply);
  const std::string& file = HeaderOrEmpty(reply, wire::hdr::File);
  tvn::ProjectNode* node = tvn::FindProjectNode(tree_, project);
  if (tvn::FileEntry* entry = node ? node->FindFile(file) : nullptr) {
    entry->checkedOutBy = HeaderOrEmpty(reply, hdr::LockedBy);
    entry->checkedOutProject = HeaderOrEmpty(reply, hdr::LockedProject);
  }
  // The plug-in's undo names no handling of the working copy: the fetch that replaces it sets
  // its attribute, and a kept copy stays as it is.
  EndOperation(project, true, false);
}

void CSccSession::OnFileAdded(CSccContext* context, const WireMessage& reply) {
  const std::string project = ProjectOf(reply);
  const std::string& file = HeaderOrEmpty(reply, wire::hdr::File);
  tvn::ProjectTreeItem* item = tvn::IsValidServerName(file) ? EnsureTreeItem(project) : nullptr;
  if (item) {
    const std::string local = LocalPathOf(context, project, file);
    if (!local.empty() && reply.bodyLength > 0 &&
        tvn::CreateFolderPath(local.substr(0, local.rfind('/'))))
      platform::ReplaceFileAtomically(local, reply.Body());
    const tvn::TimeValue localTime = local.empty() ? tvn::TimeValue() : tvn::GetFileModTime(local);
    // An entry of this name (a refresh that came first) is updated, never doubled.
    ApplyFileAdded(*item->Node().FindOrAddFile(file), reply, local, localTime, userName_, project,
                   app_.settings.makeFilesReadOnly);
    if (localTime && IsSccBoundFileName(file)) WriteSccBindingFile(local, app_.auxPath, project);
  }
  EndOperation(project, true, false);
}

void CSccSession::OnCheckinComplete(CSccContext* context, const WireMessage& reply) {
  const std::string project = ProjectOf(reply);
  const std::string& file = HeaderOrEmpty(reply, wire::hdr::File);
  const std::string local = LocalPathOf(context, project, file);
  if (!local.empty() && reply.GetHeader(wire::hdr::ContentLength)) {
    // The server merged the check-in with newer versions: its result is the working file now.
    tvn::MakeFileWritable(local);
    platform::ReplaceFileAtomically(local, reply.Body());
  }
  const std::string* date = reply.GetHeader(hdr::Date);
  if (!local.empty() && date && tvn::GetFileModTime(local) &&
      tvn::EqualsNoCase(app_.settings.setTimeLocalFiles, "Check In")) {
    const tvn::TimeValue when = tvn::ParseDateText(*date);
    if (!when || !platform::SetLastWriteTime(local, *when))
      app_.Ui().Message(local + " - 无法设置时间戳", ui::MbOk);
  }
  const std::string& version = HeaderOrEmpty(reply, hdr::Version);
  if (pendingBugUpdate_) pendingBugUpdate_->files.push_back({project + "/" + file, version});
  tvn::ProjectNode* node = tvn::FindProjectNode(tree_, project);
  if (tvn::FileEntry* entry = node ? node->FindFile(file) : nullptr)
    ApplyCheckinComplete(*entry, reply, local, userName_, project, app_.settings.makeFilesReadOnly);
  EndOperation(project, true, false);
}

void CSccSession::OnCheckinConflict(CSccContext* context, const WireMessage& reply) {
  const std::string project = ProjectOf(reply);
  const std::string file = HeaderOrEmpty(reply, wire::hdr::File);
  const std::string path = project + "/" + file;
  const int32_t version = HeaderNumberOr(reply, hdr::Version, -1);
  tvn::ProjectNode* node = tvn::FindProjectNode(tree_, project);
  tvn::FileEntry* entry = node ? node->FindFile(file) : nullptr;
  const int32_t localVersion = entry ? entry->localVersion : -1;
  if (entry) entry->serverVersion = version;
  const std::string local = LocalPathOf(context, project, file);
  // Only once per file and command: a server that keeps answering 419 must not get an endless
  // stream of uploads.
  if (entry && version == localVersion && !local.empty() &&
      resentCheckins_.insert(tvn::FoldedAscii(path)).second) {
    EndOperation(project, true, false);
    std::string bytes, error;
    if (!ReadUploadBytes(local, bytes, &error)) {
      ShowError(error);
      return;
    }
    auto resend = BuildCheckinResend(*lastRequest_, file, bytes,
                                     CompressionAllowed() ? wire::BodyEncoding::Compressed
                                                          : wire::BodyEncoding::Plain);
    if (!resend) {
      ShowError(kFileTooLargePrefix + local);
      return;
    }
    Exchange(context, std::move(resend));
    return;
  }
  ShowError("文件签入失败: " + path +
            ".\n\n服务器无法自动合并有歧义的文件.\n\n警告: "
            "再次执行签入这个文件将会覆盖服务器中该文件的最近版本，不管是否存在歧义。");
  EndOperation({}, false, true);
}

void CSccSession::OnBugTrackingLogin(CSccContext* context) {
  EndOperation({}, false, true);
  std::optional<std::pair<std::string, std::string>> login;
  app_.Ui().Run([&] {
    CBugTrackingLoginDlg dialog;
    if (ui::CurrentPrompts().RunModal(dialog) == ui::IdOk)
      login.emplace(dialog.userName, dialog.password);
  });
  if (!login) return;
  Exchange(context, WithBugTrackingLogin(*lastRequest_, login->first, login->second));
}

}  // namespace scc
