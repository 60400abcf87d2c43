// The file commands of the session: each turns the environment's local names into server
// projects and files, sends one request per file (or folder) and gives every reply to the
// dispatcher, which writes the files, updates the tree and the state file, and reports.
#include <set>

#include "checkin_followups.h"
#include "file_requests.h"
#include "local_files.h"
#include "local_path_map.h"
#include "modified_file.h"
#include "no_case.h"
#include "platform/file_attributes.h"
#include "platform/prompts.h"
#include "platform/safe_join.h"
#include "project_node.h"
#include "scc_app.h"
#include "scc_file_request.h"
#include "scc_mapped_file.h"
#include "scc_progress_dlg.h"
#include "scc_session.h"
#include "tree_paths.h"
#include "upload_request.h"
#include "wire_codes.h"
#include "wire_header_names.h"

namespace scc {

// What a command knows of one named file.
struct CSccSession::NamedFile {
  std::string localPath;  // as the environment named it
  MappedFile mapped;
  tvn::ProjectNode* node = nullptr;
  tvn::FileEntry* entry = nullptr;
};

CSccSession::NamedFile CSccSession::FindNamedFile(const CSccContext& context,
                                                  const std::string& localPath) {
  NamedFile named;
  named.localPath = localPath;
  named.mapped = MapFile(context, localPath);
  if (!named.mapped.project.empty()) named.node = tvn::FindProjectNode(tree_, named.mapped.project);
  if (named.node) named.entry = named.node->FindFile(named.mapped.name);
  return named;
}

tvn::FetchDecision CSccSession::DecideFetch(const NamedFile& named) {
  std::string choice = ClientChoiceText(modifiedChoice_.handling);
  const std::string question = named.mapped.project + "/" + named.mapped.name + "可能被修改。";
  return tvn::ConfirmModifiedFile(
      named.entry, userName_, named.mapped.project, named.localPath, modifiedChoice_.prompt,
      app_.settings.ignoreEditedFiles, choice, modifiedChoice_.applyToAll,
      [&](const std::string&) -> std::optional<tvn::ModifiedFileAnswer> {
        ModifiedFileChoice asked = modifiedChoice_;
        if (!AskModifiedFile(app_, question, asked)) return std::nullopt;
        modifiedChoice_.handling = asked.handling;
        return tvn::ModifiedFileAnswer{ClientChoiceText(asked.handling), asked.applyToAll};
      });
}

bool CSccSession::ConfirmOtherCheckoutPlace(const NamedFile& named, const char* proceedText) {
  const int state = tvn::GetFileCheckoutState(named.node, named.mapped.name, userName_,
                                              named.mapped.project);
  if (state == 0) return false;
  if (state == 2) return true;
  const std::string& place = named.entry ? named.entry->checkedOutProject : std::string();
  const std::string text = (place.empty() ? std::string("This file was checked out to a different project.")
                                          : "This file was checked out to project " + place) +
                           proceedText + named.mapped.project + " ?";
  return app_.Ui().Message(text, ui::MbYesNo | ui::MbIconWarning) == ui::IdYes;
}

int CSccSession::FetchForCommand(CSccContext* context, const NamedFile& named) {
  auto request = FetchRequest(named.mapped.project, named.mapped.name,
                              named.entry ? named.entry->pinStatus : -1);
  if (tvn::EqualsNoCase(app_.settings.setTimeLocalFiles, "Modification"))
    request->AddHeader("Mod Time", "yes");
  request->AddHeader("Modified File", ModifiedHandlingText(modifiedChoice_.handling));
  return SendFileRequest(context, std::move(request), "Retrieving File: ", named.localPath);
}

int CSccSession::SendFileRequest(CSccContext* context, std::unique_ptr<WireMessage> request,
                                 const char* statusFormat, const std::string& name) {
  if (statusFormat) FileStatus(statusFormat, name);
  return Exchange(context, std::move(request));
}

void CSccSession::StartCommand() {
  modifiedChoice_ = ModifiedChoiceFromSettings(app_);
  resentCheckins_.clear();
}

SccResult CSccSession::GetFiles(CSccContext* context, const std::vector<std::string>& names) {
  if (ReportIfDisconnected()) return kAccessFailure;
  ScopedProgressBox box(app_, "Telvane\n\n正在货物项目...");
  StartCommand();
  std::set<std::string> projects;
  std::vector<std::string> projectList;
  for (const std::string& name : names) {
    const MappedFile mapped = MapFile(*context, name);
    if (!mapped.project.empty() && projects.insert(tvn::FoldedAscii(mapped.project)).second)
      projectList.push_back(mapped.project);
  }
  // Many files in few projects: one listing per project says which files need fetching.
  const bool listFirst = names.size() > 3 && 2 * projectList.size() < names.size();
  if (listFirst)
    for (const std::string& project : projectList)
      if (GetFileList(context, project) < 0) return kAccessFailure;
  for (const std::string& name : names) {
    const SccResult result = GetFile(context, name, !listFirst);
    if (result != kOk) return result;
  }
  return kOk;
}

SccResult CSccSession::GetFile(CSccContext* context, const std::string& localPath, bool askInfo) {
  const NamedFile named = FindNamedFile(*context, localPath);
  if (!named.node) {
    const std::string text = "Project does not exist: " + named.mapped.project;
    if (app_.StatusThroughIde() && textOut_)
      Status(text);
    else
      ShowError(text);
    return kOk;
  }
  int code = 0;
  switch (DecideFetch(named)) {
    case tvn::FetchDecision::kCancel:
      return kOperationCancelled;
    case tvn::FetchDecision::kSkip:
      return kOk;
    case tvn::FetchDecision::kCurrent:
      if (!askInfo) return kOk;
      code = SendFileRequest(context,
                             [&] {
                               auto info = FileRequest(wire::GetFileInfo, named.mapped.project,
                                                       named.mapped.name);
                               info->AddHeader(file_requests::hdr::SendCheckoutProject, "");
                               return info;
                             }(),
                             nullptr, localPath);
      break;
    case tvn::FetchDecision::kFetch:
      code = FetchForCommand(context, named);
      break;
  }
  return code < 0 ? kAccessFailure : kOk;
}

SccResult CSccSession::GetFolders(CSccContext* context, const std::vector<std::string>& folders,
                                  SccLong options) {
  if (ReportIfDisconnected()) return kAccessFailure;
  ScopedProgressBox box(app_, "Telvane\n\n正在货物项目...");
  StartCommand();
  for (const std::string& folder : folders) {
    auto mapped = MapLocalPath(context->localPath, context->project, folder);
    if (!mapped) continue;
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetProject;
    request->AddHeader(wire::hdr::Project, mapped->project);
    request->AddHeader(file_requests::hdr::SendCheckoutProject, "");
    if (options & kOptionRecursive) request->AddHeader("Recursive", "yes");
    Status("正在获取项目: " + mapped->project);
    // The files come one reply each and the bracket stays open until the reply that ends them.
    lastRequest_.reset();
    const int outerLevel = nesting_;
    BeginOperation(true);
    lastRequest_ = std::move(request);
    bool lost = !socket_ || !socket_->SendWireMessage(*lastRequest_, CompressionAllowed());
    while (!lost) {
      std::unique_ptr<WireMessage> reply = socket_->ReceiveMessage();
      if (!reply) {
        lost = true;
        break;
      }
      DispatchReply(context, *reply);
      if (reply->code != wire::File) break;
      // A follow-up of the dispatcher (a merge) may have replaced the last request.
      if (!lastRequest_ || lastRequest_->code != wire::GetProject) break;
    }
    while (nesting_ > outerLevel) EndOperation({}, false, false);
    if (lost) {
      ReportLostConnection();
      return kAccessFailure;
    }
  }
  return kOk;
}

SccResult CSccSession::CheckoutFiles(CSccContext* context, const std::vector<std::string>& names) {
  if (ReportIfDisconnected()) return kAccessFailure;
  ScopedProgressBox box(app_, "Telvane\n\n正在签出文件...");
  StartCommand();
  for (const std::string& name : names) {
    const NamedFile named = FindNamedFile(*context, name);
    if (named.mapped.project.empty()) continue;
    if (!app_.settings.dontReplaceLocalCopy) {
      const tvn::FetchDecision decision = DecideFetch(named);
      if (decision == tvn::FetchDecision::kCancel) return kOperationCancelled;
      if (decision == tvn::FetchDecision::kFetch && FetchForCommand(context, named) < 0)
        return kAccessFailure;
    }
    auto checkout = FileRequest(wire::CheckOutFile, named.mapped.project, named.mapped.name);
    checkout->AddHeader(file_requests::hdr::SendCheckoutProject, "");
    if (SendFileRequest(context, std::move(checkout), "正在签出文件: ", name) < 0)
      return kAccessFailure;
  }
  return kOk;
}

SccResult CSccSession::UncheckoutFiles(CSccContext* context, const std::vector<std::string>& names) {
  if (ReportIfDisconnected()) return kAccessFailure;
  StartCommand();
  for (const std::string& name : names) {
    const NamedFile named = FindNamedFile(*context, name);
    if (named.mapped.project.empty() ||
        !ConfirmOtherCheckoutPlace(named, "\n\nProceed with undo checkout from project "))
      continue;
    bool replace = !app_.settings.dontReplaceLocalCopyDuringUndo && !context->localPath.empty();
    if (replace && tvn::GetLocalFileStateOfPath(named.node, name) == tvn::kLocalChanged) {
      const tvn::FetchDecision decision = DecideFetch(named);
      if (decision == tvn::FetchDecision::kCancel) return kOperationCancelled;
      replace = decision == tvn::FetchDecision::kFetch;
    }
    auto undo = FileRequest(wire::UndoCheckOut, named.mapped.project, named.mapped.name);
    undo->AddHeader(file_requests::hdr::SendCheckoutProject, "");
    if (SendFileRequest(context, std::move(undo), "Undoing Check Out: ", name) < 0)
      return kAccessFailure;
    if (replace && FetchForCommand(context, FindNamedFile(*context, name)) < 0)
      return kAccessFailure;
  }
  return kOk;
}

SccResult CSccSession::CheckinFiles(CSccContext* context, const std::vector<std::string>& names,
                                    const std::string& comment, SccLong options) {
  if (ReportIfDisconnected()) return kAccessFailure;
  ScopedProgressBox box(app_, "Telvane\n\n正在签入文件...");
  StartCommand();
  const std::string log = tvn::RemoveLineFeeds(comment);
  SccResult result = kOk;
  for (const std::string& name : names) {
    const NamedFile named = FindNamedFile(*context, name);
    if (named.mapped.project.empty() ||
        !ConfirmOtherCheckoutPlace(named, "\n\nProceed with checkin from project "))
      continue;
    auto request = UploadRequest(wire::CheckInFile, named, log,
                                 (options & kOptionKeepCheckedOut) != 0);
    if (!request) continue;
    if (SendFileRequest(context, std::move(request), "正在签入文件: ", name) < 0) {
      result = kAccessFailure;
      break;
    }
  }
  // A lost connection keeps the record: the check-in that the reconnect repeats goes on with it.
  if (result != kOk || !pendingBugUpdate_) return result;
  const BugUpdateRecord record = std::move(*pendingBugUpdate_);
  pendingBugUpdate_.reset();
  std::vector<std::pair<std::string, std::string>> checkedIn;
  for (const BugUpdateRecord::CheckedInFile& file : record.files)
    checkedIn.emplace_back(file.path, file.version);
  auto update = BuildBugResolutionRequest(record.commentMarker.empty() ? std::string() : log,
                                          record.resolve, record.bugIds, checkedIn);
  Status("正在更新缺陷...");
  return Exchange(context, std::move(update)) < 0 ? kAccessFailure : kOk;
}

std::unique_ptr<WireMessage> CSccSession::UploadRequest(int code, const NamedFile& named,
                                                        const std::string& log,
                                                        bool keepCheckedOut) {
  std::string bytes, error;
  if (!ReadUploadBytes(named.localPath, bytes, &error)) {
    ShowError(error);
    return nullptr;
  }
  auto request = FileRequest(code, named.mapped.project, named.mapped.name);
  if (!wire::AttachRequestBody(*request, bytes,
                               CompressionAllowed() ? wire::BodyEncoding::Compressed
                                                    : wire::BodyEncoding::Plain)) {
    ShowError(kFileTooLargePrefix + named.localPath);
    return nullptr;
  }
  if (!log.empty()) request->AddHeader("Log", log);
  request->AddHeader("Keep-Checked-Out", keepCheckedOut ? "yes" : "no");
  request->AddHeader(file_requests::hdr::SendCheckoutProject, "");
  return request;
}

SccResult CSccSession::AddFiles(CSccContext* context, const std::vector<std::string>& names,
                                const std::string& comment,
                                const std::vector<SccLong>& fileOptions) {
  if (ReportIfDisconnected()) return kAccessFailure;
  ScopedProgressBox box(app_, "Telvane\n\nAdding files to project...");
  StartCommand();
  const std::string log = tvn::RemoveLineFeeds(comment);
  for (size_t i = 0; i < names.size(); ++i) {
    NamedFile named = FindNamedFile(*context, names[i]);
    const std::string unmapped =
        "File " + names[i] + " could not be mapped to the server project " + context->project;
    if (named.mapped.project.empty()) {
      ShowError(unmapped);
      continue;
    }
    if (!named.node) {
      const int code = ProbeFileList(context, named.mapped.project);
      if (code < 0) return kAccessFailure;
      if (code == wire::NoSuchFileOrProject && named.mapped.belowRoot) {
        if (CreateProject(context, named.mapped.project) != kOk) {
          if (!connected_) return kAccessFailure;
          ShowError("Unable to create server project " + named.mapped.project);
          continue;
        }
      } else if (code != wire::FileList) {
        ShowError(unmapped);
        continue;
      }
    }
    const bool keep = i < fileOptions.size() && (fileOptions[i] & kOptionKeepCheckedOut) != 0;
    auto request = UploadRequest(wire::AddFile, named, log, keep);
    if (!request) continue;
    if (SendFileRequest(context, std::move(request), "Adding File: ", names[i]) < 0)
      return kAccessFailure;
  }
  return kOk;
}

SccResult CSccSession::RemoveFiles(CSccContext* context, const std::vector<std::string>& names) {
  if (ReportIfDisconnected()) return kAccessFailure;
  ScopedProgressBox box(app_, "Telvane\n\n从项目中移除文件...");
  StartCommand();
  for (const std::string& name : names) {
    const MappedFile mapped = MapFile(*context, name);
    if (mapped.project.empty()) continue;
    auto request = FileRequest(wire::Delete, mapped.project, mapped.name);
    request->AddHeader("Permanent", "No");
    if (SendFileRequest(context, std::move(request), "正在移除文件: ", name) < 0)
      return kAccessFailure;
  }
  return kOk;
}

SccResult CSccSession::RenameFile(CSccContext* context, const std::string& oldName,
                                  const std::string& newName) {
  const auto [oldFolder, oldFile] = tvn::SplitPath(oldName, '/');
  const auto [newFolder, newFile] = tvn::SplitPath(newName, '/');
  if (!tvn::EqualsNoCase(oldFolder, newFolder)) {
    ShowError("无法重命名文件: " + oldName);
    return kNonSpecificError;
  }
  if (ReportIfDisconnected()) return kAccessFailure;
  StartCommand();
  const MappedFile mapped = MapFile(*context, oldName);
  if (mapped.project.empty()) return kNonSpecificError;
  auto request = FileRequest(wire::Rename, mapped.project, mapped.name);
  request->AddHeader("Name", newFile);
  const int code = Exchange(context, std::move(request));
  if (code < 0) return kAccessFailure;
  return code == wire::Success ? kOk : kNonSpecificError;
}

}  // namespace scc
