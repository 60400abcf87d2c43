#pragma once

#include <string>

class MainFrameCore;

namespace tvn {
class ProjectNode;
class ProjectTreeItem;
}

// Check out: the lock on the server, with the working copy refreshed first unless told not to;
// and the edit, a check-out after which the working copy opens in the editor.
class CheckoutCommands
{
public:
    explicit CheckoutCommands(MainFrameCore &frame) : m_frame(frame) {}

    void OnCheckOut();
    struct FileOptions
    {
        bool forEdit = false;   // the editor opens the working copy once it is checked out
        bool doNotGet = false;  // lock only, leave the working copy alone
    };
    // False when the user cancelled (the remaining files are left).
    bool CheckOutFiles(const tvn::ProjectNode &node, const std::string &project,
                       const std::string &workingFolder, const std::string &fileName,
                       const FileOptions &options);

    // Checks the selected file out for editing; `editProgram` (empty: the desktop's default)
    // opens it once the server has locked it and the working copy is current.
    void EditSelectedFile(const std::string &editProgram);
    // Opens a working copy checked out for editing in the program the edit command chose.
    void OpenEditedFile(const std::string &localPath);

private:
    bool EnsureWorkingFolder(const tvn::ProjectTreeItem *item);

    MainFrameCore &m_frame;
    // Kept from the edit command until its replies arrive: the settings may change meanwhile.
    std::string m_editProgram;
};
