#pragma once

#include <string>

class MainFrameCore;

// Refreshing the file list and the tree, selecting a project, and choosing working folders.
class FileListCommands
{
public:
    explicit FileListCommands(MainFrameCore &frame) : m_frame(frame) {}

    // Only while logged in: a 102 without cookie for `project`; with `withChecksum`, asks for
    // checksums when "Use Checksums" is on and the working folder holds unrecorded files.
    void RequestFileList(const std::string &project, bool withChecksum);
    void OnRefreshFileList();
    void OnRefreshTree();
    void RequestProjectTree(const std::string &project);
    // The tree's selection changed: show the project's loaded files or ask for them.
    void OnProjectSelected();
    void OnSetWorkingFolder();
    // The working-folder prompt for the selected project; false when cancelled.
    bool EnsureWorkingFolder();
    bool PromptWorkingFolder(const std::string &project);

private:
    MainFrameCore &m_frame;
};
