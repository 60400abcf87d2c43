#include "scc_working_folder.h"

#include "local_path_map.h"
#include "scc_session.h"
#include "tree_paths.h"

namespace scc {

std::string WorkingFolderOf(CSccSession& session, const CSccContext& context,
                            const std::string& project) {
  const std::string recorded = tvn::GetWorkingFolderOfPath(session.Tree(), project);
  if (!recorded.empty()) return recorded;
  return MapProjectToLocalFolder(context.project, context.localPath, project).value_or(std::string());
}

}  // namespace scc
