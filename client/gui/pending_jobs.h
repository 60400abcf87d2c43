#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diff_job.h"
#include "external_programs.h"
#include "merge_program.h"

class MainFrameCore;
class WireMessage;

// A visual merge whose baseline and latest copies are being fetched. The file is named by its
// project path and name, never by a pointer: the model may change while the copies arrive.
struct PendingMerge
{
    MergeRun run;
    std::string projectPath;
    bool baselineArrived = false;
    bool latestArrived = false;
};

// The jobs whose server copies are on their way: at most one comparison and one view, and any
// number of merges. A lost connection drops them all (their requests will never be answered).
struct PendingJobs
{
    std::optional<DiffJob> diff;
    std::optional<EditorJob> view;
    std::vector<PendingMerge> merges;

    void Clear();
    // Forgets the comparison and removes its copies.
    void DropDiff();
};

// A file reply that a pending comparison, view or merge takes, in that order; false when it is
// left to the received-file writer.
bool ClaimFileReply(MainFrameCore &frame, const WireMessage &reply, const WireMessage &request, bool final);

// Called after every reply. Every request of a comparison runs inside the operation bracket, so
// once no level is open nothing more will arrive for it: a folder comparison starts with what
// came, a file comparison that still lacks a side is given up. Until then the pending job keeps
// taking the file replies, so that no copy meant for it reaches the working folders.
void SettleDiffJob(MainFrameCore &frame);
