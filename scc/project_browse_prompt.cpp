#include "project_browse_prompt.h"

namespace scc {

std::optional<ProjectBrowseAnswer> AskProjectBrowse(CSccApp&, CSccContext&,
                                                    const ProjectBrowseRequest&) {
  return std::nullopt;
}

}  // namespace scc
