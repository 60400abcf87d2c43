#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "reply_records.h"

class MainFrameCore;
class WireMessage;

namespace tvn {
class ProjectNode;
}

// What the dispatcher does with file lists (202), files (203) and file information (205).
class FileReplies
{
public:
    explicit FileReplies(MainFrameCore &frame) : m_frame(frame) {}

    void OnFileList(const WireMessage &reply, const WireMessage &request, bool final);
    void OnFile(const WireMessage &reply, const WireMessage &request, bool final);
    void OnFileInfo(const WireMessage &reply, const WireMessage &request, bool final);

    // A file reply goes first to whoever claims it: a pending comparison or view, then a
    // pending interactive merge. A claim returns true when it took the reply (and ended the
    // operation's level itself); the received-file writer gets what nobody claims.
    using FileReplyClaim =
        std::function<bool(const WireMessage &reply, const WireMessage &request, bool final)>;
    void AddFileReplyClaim(FileReplyClaim claim) { m_claims.push_back(std::move(claim)); }

    // Workers for file lists of other operations' cookies (check-in, undo, compare, branch).
    using FileListWorker = std::function<void(const tvn::ProjectNode &node,
                                              const std::string &workingFolder,
                                              const std::string &project)>;
    void SetFileListWorker(const std::string &cookie, FileListWorker worker)
    {
        m_listWorkers[cookie] = std::move(worker);
    }
    // Shows the files the automatic merge left (the search results); without it they are logged.
    void SetMergeListViewer(std::function<void(std::vector<StringTriple>)> viewer)
    {
        m_showMergeList = std::move(viewer);
    }

    std::list<MergeJob> pendingMerges;
    std::vector<StringTriple> failedMerges;

private:
    void OnAutoMergeCopy(const WireMessage &reply, const WireMessage &request);
    struct MergeOptions
    {
        bool ignoreRemoteDates = false;  // the server sent no dates: keep the entry's
    };
    void RunAutomaticMerge(const MergeJob &job, const MergeOptions &options);
    void OnOrdinaryFile(const WireMessage &reply, const WireMessage &request, bool final);
    void OnSharedFile(const WireMessage &reply, const WireMessage &request);
    void ReportStringTriples();

    MainFrameCore &m_frame;
    std::vector<FileReplyClaim> m_claims;
    std::map<std::string, FileListWorker> m_listWorkers;
    std::function<void(std::vector<StringTriple>)> m_showMergeList;
};
