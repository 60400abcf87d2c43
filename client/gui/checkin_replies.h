#pragma once

#include <set>
#include <string>

class MainFrameCore;
class WireMessage;

// The server's word on check-outs (304), undone check-outs (302), added files (303) and
// check-ins (301, and the merge refusal 419): the working folder and the model follow it, and
// the follow-ups go out (the get after a check-out, the bug resolution after a check-in batch).
class CheckinReplies
{
public:
    explicit CheckinReplies(MainFrameCore &frame) : m_frame(frame) {}

    void OnFileLocked(const WireMessage &reply, bool final);
    void OnFileUnlocked(const WireMessage &reply, bool final);
    void OnFileAdded(const WireMessage &reply, bool final);
    void OnCheckinComplete(const WireMessage &reply, bool final);
    void OnCheckinMergeFailed(const WireMessage &reply, const WireMessage &request);

    // A new check-in command: each file may be resent once again.
    void ResetResends() { m_resent.clear(); }

private:
    std::string LocalPath(const std::string &project, const std::string &file) const;
    void SendBugResolution();

    MainFrameCore &m_frame;
    std::set<std::string> m_resent;  // server paths resent after a 419 in this check-in
};
