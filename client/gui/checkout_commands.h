#pragma once

#include <string>

class MainFrameCore;

namespace tvn {
class ProjectNode;
}

// Check out: the lock on the server, with the working copy refreshed first unless told not to.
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

private:
    MainFrameCore &m_frame;
};
