#pragma once

#include <string>

class MainFrameCore;
class WireMessage;

namespace tvn {
struct FileEntry;
class ProjectNode;
}

// Puts one file reply of a get, check-out or share into the working folder: decides whether a
// local copy that may have been changed is overwritten, kept or merged, writes the file
// atomically, sets its time and read-only attribute and records versions and times.
class ReceivedFileWriter
{
public:
    explicit ReceivedFileWriter(MainFrameCore &frame) : m_frame(frame) {}

    struct Options
    {
        bool promptAllowed = false;
        bool writable = false;
    };
    void WriteReceivedFile(const WireMessage &reply, const WireMessage &request,
                           const Options &options);

private:
    struct Target;
    // The folder, item and local path of the reply's file; false (logged) when the reply may not
    // write anywhere.
    bool FindTarget(const WireMessage &reply, const WireMessage &request, Target &target);
    void RecordUnknownState(const WireMessage &reply, Target &target);
    void PrepareAutomaticMerge(const WireMessage &reply, const Target &target);
    bool WriteWorkingFile(const WireMessage &reply, Target &target);

    MainFrameCore &m_frame;
};
