// After a get: the files whose automatic merge failed, offered in the merge list, where each
// can be merged in the merge program. Runs outside the global lock, which it takes for each
// use of the session; the list's buttons run on the window thread and take it the same way.
#include <cstdio>
#include <mutex>

#include "file_entry.h"
#include "platform/file_attributes.h"
#include "platform/prompts.h"
#include "scc_app.h"
#include "scc_session.h"
#include "scc_working_folder.h"
#include "status_search_dlg.h"
#include "tree_paths.h"

namespace scc {

namespace {

using GlobalLock = std::unique_lock<std::recursive_timed_mutex>;

constexpr char kNeedsMerge[] = "Needs Merge";

class MergeListHost : public SearchResultsHost {
 public:
  MergeListHost(CSccApp& app, CSccContext& context) : app_(app), context_(context) {}

  bool LocalFileExists(const std::string& project, const std::string& file) const override {
    GlobalLock lock(app_.GlobalLock());
    const std::string folder = WorkingFolderOf(app_.Session(), context_, project);
    return !folder.empty() && platform::IsRegularFile(folder + "/" + file);
  }
  bool HasWorkingFolder(const std::string& project) const override {
    GlobalLock lock(app_.GlobalLock());
    return !WorkingFolderOf(app_.Session(), context_, project).empty();
  }
  bool RunRowCommand(RowCommand command, const std::vector<Row>& rows) override {
    if (command != RowCommand::Merge) return false;
    GlobalLock lock(app_.GlobalLock());
    for (const Row& row : rows) app_.Session().MergeFile(&context_, row.project, row.file);
    return true;
  }

 private:
  CSccApp& app_;
  CSccContext& context_;
};

// A path "$/a/b.txt" is the file "b.txt" of "$/a"; "$/b.txt" one of the root.
CSearchResultsDlg::Hit HitOf(CSccSession& session, const std::string& path) {
  CSearchResultsDlg::Hit hit;
  const size_t slash = path.rfind('/');
  hit.project = slash == std::string::npos ? std::string() : path.substr(0, slash);
  if (hit.project == "$") hit.project = "$/";
  hit.file = slash == std::string::npos ? path : path.substr(slash + 1);
  const tvn::ProjectNode* node = tvn::FindProjectNode(session.Tree(), hit.project);
  const tvn::FileEntry* entry = node ? node->FindFile(hit.file) : nullptr;
  hit.image = CSearchResultsDlg::ImageFor(false, entry != nullptr, entry && entry->pinStatus > 0,
                                          entry && entry->shared);
  return hit;
}

}  // namespace

void CSccSession::ShowMergeSummary(CSccContext* context) {
  std::vector<std::string> files;
  {
    GlobalLock lock(app_.GlobalLock());
    files.swap(filesNeedingMerge_);
  }
  if (files.empty() || !context) return;
  char question[128];
  std::snprintf(question, sizeof question, "%i 个文件无法自动合并.  是否查看这些文件列表?",
                static_cast<int>(files.size()));
  if (app_.Ui().Message(question, ui::MbYesNo | ui::MbIconQuestion) != ui::IdYes) return;
  CSearchResultsDlg::Inputs inputs;
  {
    GlobalLock lock(app_.GlobalLock());
    for (const std::string& path : files) inputs.hits.push_back(HitOf(*this, path));
  }
  inputs.userName = userName_;
  inputs.status = kNeedsMerge;
  inputs.criteriaText = kNeedsMerge;
  inputs.commands = CSearchResultsDlg::Commands::MergeOnly;
  app_.Ui().Run([&] {
    MergeListHost host(app_, *context);
    CSearchResultsDlg list(std::move(inputs), host);
    // Modal here, on the stack: the environment waits for it.
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    ui::CurrentPrompts().RunModal(list);
  });
}

}  // namespace scc
