#pragma once

class MainFrameCore;
class WireMessage;

// Replies that change the project tree or a project's node: the tree (201, loaded or merged
// below a project), the file list's own part (202) and the permission refusal of a list (421).
class ProjectTreeReplies
{
public:
    explicit ProjectTreeReplies(MainFrameCore &frame) : m_frame(frame) {}

    void OnProjectTree(const WireMessage &reply, const WireMessage &request, bool final);
    // Applies the reply to the node of the request's project; true when the node changed.
    bool ApplyFileListReply(const WireMessage &reply, const WireMessage &request);

private:
    MainFrameCore &m_frame;
};
