#pragma once

#include <string>

#include "item_kind.h"
#include "modified_file.h"

class MainFrameCore;
class WireMessage;

namespace tvn {
class ProjectNode;
class ProjectTreeItem;
}

// Getting the latest versions: the command, the project walk with its operation cookie, and the
// per-file workers the file-list and file-information replies call back into.
class GetCommands
{
public:
    explicit GetCommands(MainFrameCore &frame) : m_frame(frame) {}

    void OnGetLatestVersion();

    struct WalkOptions
    {
        bool withSiblings = false;
        bool recurse = false;
    };
    // Sends the requests for `item` (and below and beside it as asked), depth first in tree
    // order; cloaked projects and everything below them are left out.
    void RequestProjectWalk(tvn::ProjectTreeItem *item, const std::string &cookie,
                            const WalkOptions &options);

    struct ListOptions
    {
        bool checkOut = false;
        bool doNotOverwrite = false;
        bool writable = false;
    };
    void FetchFilesFromList(const tvn::ProjectNode &node, const std::string &workingFolder,
                            const std::string &project, const ListOptions &options);

    struct FileOptions
    {
        int version = 0;
        bool writable = false;
        bool force = false;
    };
    // False when the user cancelled.
    bool GetLatestFiles(const std::string &project, const std::string &file,
                        const FileOptions &options);
    void FetchFileFromInfo(const WireMessage &reply);
    void GetByLabel(const std::string &project, const std::string &label);

private:
    struct GetChoices
    {
        bool writable = false;
        bool recurse = false;
        bool force = false;
    };
    // The get options prompt titled "Get " + name; false when cancelled. `shownSetting` is the
    // setting that shows it without Shift, which the prompt's last check box sets.
    bool AskGetOptions(const std::string &name, ItemKind kind, bool &shownSetting, GetChoices &choices);
    // Requests for one project and, with `recurse`, below it; false once the walk must stop.
    bool WalkProject(tvn::ProjectTreeItem &item, const std::string &cookie, bool recurse);
    // The modified-file decision for one file with the frame's answers; true: fetch it.
    bool DecideFetch(const tvn::ProjectNode *node, const std::string &project,
                     const std::string &localPath, const std::string &file,
                     tvn::FetchDecision *decision);
    struct GetFileHeaders
    {
        bool writable = false;
        int version = 0;
    };
    void SendGetFile(const tvn::ProjectNode *node, const std::string &project,
                     const std::string &file, const GetFileHeaders &headers);

    MainFrameCore &m_frame;
};
