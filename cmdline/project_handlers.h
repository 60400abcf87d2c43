// The console commands that work on a whole project: the walks over its files, the streamed get
// and share, and adding a local folder.
#pragma once

#include "command_options.h"
#include "console_session.h"
#include "handler_call.h"

// CheckOutProject, UndoProjectCheckOut, CheckInProject and BranchProject, and GetProject when
// it may use the state tree: the file command once per file of the project (and, recursively,
// of its sub-projects that are not cloaked). A current project tree spares its download. A file
// or sub-project whose name from the server is not one path component is refused and makes the
// result -1; the others are still walked.
int walk_project(console_session& session, const command_options& options, project_tree tree);

// GetProject: the walk with the state tree, or the server's stream without it.
int get_project(console_session& session, const command_options& options, project_tree tree);

// ShareProject: the server shares the project and streams the shared files back.
int share_project(console_session& session, const command_options& options);

// AddFolder: creates the project and adds the folder's files (its sub-folders with -recursive).
int add_folder(console_session& session, const command_options& options);
