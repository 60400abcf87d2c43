#pragma once

#include <string>

class MainFrameCore;

namespace tvn {
class ProjectNode;
}

// Undo check-out: the lock goes, and the working copy is replaced by the server's, deleted when
// the server confirms, or left as it is.
class UndoCommands
{
public:
    explicit UndoCommands(MainFrameCore &frame) : m_frame(frame) {}

    void OnUndoCheckOut();
    void UndoCheckOutList(const tvn::ProjectNode &node, const std::string &workingFolder,
                          const std::string &project, const std::string &cookie);
    void UndoCheckOutFile(const tvn::ProjectNode &node, const std::string &workingFolder,
                          const std::string &project, const std::string &fileName, const std::string &cookie);
    // Hands the file lists of the undo cookies to the list worker.
    void RegisterListWorkers();

private:
    MainFrameCore &m_frame;
};
