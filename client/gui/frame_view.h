#pragma once

#include <string>
#include <vector>

class QWidget;

namespace tvn {
struct FileEntry;
class ProjectNode;
}

// What the frame's decisions need of its window: the panes, the title and the busy look. The
// main window implements it; tests implement it without widgets.
class FrameView
{
public:
    virtual ~FrameView() = default;

    virtual void AppendLogLine(const std::string &text) = 0;
    virtual void ClearLog() = 0;
    virtual void SetLogLineLimit(int limit) = 0;
    // A fraction from 0 to 1, or -1 to hide the progress strip.
    virtual void SetProgress(double fraction) = 0;
    virtual void SetTitle(const std::string &title) = 0;
    // The wait cursor on every pane, and the views ignore clicks while busy.
    virtual void SetBusy(bool busy) = 0;
    // Deletes every tree item and file row.
    virtual void ClearViews() = 0;
    // The project tree model changed as a whole (loaded from a state file or a reply).
    virtual void ProjectTreeChanged() = 0;
    // Selects the project with this server path in the tree and gives the tree the focus.
    virtual void SelectProjectPath(const std::string &path) = 0;
    // The server path of the selected project, empty when none is selected.
    virtual std::string SelectedProjectPath() const = 0;
    virtual void EmptyFileList() = 0;
    // Shows the node's files for this working folder: rows for every entry, in the list's sort
    // order, and none for files the node no longer has.
    virtual void FillFileList(const tvn::ProjectNode &node, const std::string &workingFolder,
                              const std::string &project) = 0;
    // Rewrites one entry's row (adding it when missing) of the shown project.
    virtual void UpdateFileRow(const tvn::FileEntry &entry, const std::string &workingFolder,
                               const std::string &project) = 0;
    virtual void SetWorkingFolderLabel(const std::string &folder) = 0;
    // The names of the selected rows, in row order.
    virtual std::vector<std::string> SelectedFileNames() const = 0;
    // The options changed: the log's line limit and the file list's columns follow them.
    virtual void ApplyViewSettings() = 0;
    // The menus and the toolbar re-read the enable rules.
    virtual void UpdateCommandStates() = 0;
    virtual void CloseWindow() = 0;
    // The parent of the dialogs the frame opens (null in tests without windows).
    virtual QWidget *DialogParent() = 0;
};
