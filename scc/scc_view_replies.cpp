// File replies that a comparison or a visual merge of the plug-in waits for, and the properties
// reply. The programs start on the plug-in's window thread, which also receives their end.
#include "scc_view_replies.h"

#include <QCoreApplication>

#include <chrono>
#include <mutex>

#include "external_programs.h"
#include "merge_copies.h"
#include "platform/prompts.h"
#include "properties_inputs.h"
#include "scc_app.h"
#include "scc_session.h"
#include "scc_working_folder.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_header_names.h"

namespace scc {

namespace {

// Ends the state-file bracket of the reply: a viewer's copy changes nothing the file records.
void End(CSccSession& session) { session.EndOperation({}, false, true); }

// After a confirmed merge the working copy counts as current. The answer comes on the window
// thread while the environment's thread may hold the lock and wait for this thread: the wait
// for the lock is bounded, and a merge not marked stays "needs merge" for the next try.
void MarkMergeResolved(CSccApp& app, const std::string& project, const std::string& file) {
  std::unique_lock<std::recursive_timed_mutex> lock(app.GlobalLock(), std::defer_lock);
  if (!lock.try_lock_for(std::chrono::seconds(5))) return;
  CSccSession& session = app.Session();
  session.BeginOperation(true);
  tvn::ProjectNode* node = tvn::FindProjectNode(session.Tree(), project);
  if (tvn::FileEntry* entry = node ? node->FindFile(file) : nullptr)
    entry->localVersion = entry->serverVersion;
  session.EndOperation(project, true, false);
}

class SessionPropertiesHost : public PropertiesDlgHost {
 public:
  SessionPropertiesHost(CSccSession& session, CSccContext* context, CPropertiesDlg*& sheet)
      : session_(session), context_(context), sheet_(sheet) {}

  void RecoverOrPurge(bool purge, const std::string& project, const std::string& file) override {
    auto request = std::make_unique<WireMessage>();
    request->code = purge ? wire::PurgeDeleted : wire::RecoverDeleted;
    request->AddHeader(wire::hdr::Project, project);
    if (!file.empty()) request->AddHeader(wire::hdr::File, file);
    const int code = session_.Exchange(context_, std::move(request));
    // A recovered file or sub-project is listed again, so that the commands know it at once
    // (a recovered sub-project's own listing also puts it into the tree).
    if (code == wire::Success && !purge) session_.GetFileList(context_, project);
    if (sheet_) sheet_->OnDeletedItemHandled(code == wire::Success, project, file);
  }

 private:
  CSccSession& session_;
  CSccContext* context_;
  CPropertiesDlg*& sheet_;
};

}  // namespace

bool ClaimViewerFile(CSccSession& session, CSccContext* context, const WireMessage& reply) {
  (void)context;
  SccViewJobs& jobs = session.ViewJobs();
  CSccApp& app = session.App();
  if (jobs.diff) {
    HandleDiffFileReply(reply, *jobs.diff,
                        [&session](const std::string& line) { session.ShowError(line); });
    if (jobs.diff->BothReady()) {
      const DiffJob ready = *jobs.diff;
      jobs.diff.reset();
      app.Ui().Run([&ready] { StartDiffProgram(QCoreApplication::instance(), ready); });
    }
    End(session);
    return true;
  }
  const WireMessage* request = session.LastRequest();
  if (!request) return false;
  std::optional<PendingMerge> ready;
  if (StoreMergeCopy(jobs.merges, reply, *request, ready) == MergeCopyOutcome::NotClaimed)
    return false;
  if (ready) {
    app.Ui().Run([&] {
      StartMergeProgram(QCoreApplication::instance(), ready->run,
                        [&app, project = ready->projectPath, file = ready->run.fileName] {
                          MarkMergeResolved(app, project, file);
                        });
    });
  }
  End(session);
  return true;
}

void ShowPropertiesReply(CSccSession& session, CSccContext* context, const WireMessage& reply) {
  const WireMessage* request = session.LastRequest();
  if (!request) return;
  const std::string& project = HeaderOrEmpty(*request, wire::hdr::Project);
  PropertiesContext known;
  known.item = tvn::FindTreeItemByPath(session.Tree(), project);
  known.workingFolder = context ? WorkingFolderOf(session, *context, project) : std::string();
  known.extendedBuild = session.App().extendedBuild;
  CPropertiesDlg::Inputs inputs = PropertiesInputsOf(reply, *request, known);
  // The sheet may stay open for long: the state file is not held meanwhile.
  End(session);
  session.App().Ui().Run([&] {
    CPropertiesDlg* shown = nullptr;
    SessionPropertiesHost host(session, context, shown);
    CPropertiesDlg sheet(std::move(inputs), host);
    // Modal here, on the stack: the environment waits for it.
    sheet.setAttribute(Qt::WA_DeleteOnClose, false);
    shown = &sheet;
    ui::CurrentPrompts().RunModal(sheet);
  });
}

}  // namespace scc
