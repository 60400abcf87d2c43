#pragma once

#include <optional>
#include <string>

namespace scc {

class CSccApp;
class CSccContext;

// What the project browse dialog starts with and what it gives back.
struct ProjectBrowseRequest {
  std::string projectName;    // a new sub-project's name, preset
  std::string workingFolder;  // preset
  bool workingFolderEditable = false;
  bool newProjectAllowed = false;
};

struct ProjectBrowseAnswer {
  std::string selectedPath;  // the server project chosen in the tree
  std::string projectName;   // a new sub-project below it, or empty
  std::string workingFolder;
};

// Shows the dialog on the plug-in's window thread with a copy of the session's tree; nothing
// when it was cancelled. Called without the global lock: the dialog's refresh takes it.
std::optional<ProjectBrowseAnswer> AskProjectBrowse(CSccApp& app, CSccContext& context,
                                                    const ProjectBrowseRequest& request);

}  // namespace scc
