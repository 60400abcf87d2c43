#pragma once

class MainFrameCore;
class WireMessage;

// The plain successes (300) of the commands that change the project tree or a file's place in
// it: the model, the views and the log follow what the server did.
class AdminReplies
{
public:
    explicit AdminReplies(MainFrameCore &frame) : m_frame(frame) {}

    void OnProjectCreated(const WireMessage &request, bool final);
    void OnLabelled(const WireMessage &request, bool final);
    void OnDeleted(const WireMessage &request, bool final);
    void OnRenamed(const WireMessage &request, bool final);
    void OnDeployed(const WireMessage &request, bool final);
    void OnBranched(const WireMessage &reply, bool final);
    void OnProjectMoved(const WireMessage &request, bool final);
    void OnFileMoved(const WireMessage &request, bool final);

private:
    MainFrameCore &m_frame;
};
