#include "project_tree_replies.h"

#include "client_app.h"
#include "file_list_body.h"
#include "file_requests.h"
#include "frame_view.h"
#include "main_frame_core.h"
#include "project_tree_body.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

void ProjectTreeReplies::OnProjectTree(const WireMessage &reply, const WireMessage &request, bool final)
{
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    const bool load = HeaderOrEmpty(request, wire::hdr::ClientCookie) == wire::cookie::NewProject;
    if (load) {
        const tvn::BodyParseResult parsed = tvn::BuildProjectTree(m_frame.Tree(), reply.Body());
        for (const std::string &message : parsed.log)
            m_frame.LogMessage(message);
        m_frame.View().ProjectTreeChanged();
        m_frame.EndOperation(true, false);
        m_frame.LogMessage("接收项目树: " + project);
        // The first tree of a server: its root is shown, which asks for the root's files.
        if (m_frame.View().SelectedProjectPath().empty() && m_frame.Tree().Root())
            m_frame.View().SelectProjectPath(m_frame.Tree().Root()->Text());
        return;
    }
    if (tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project)) {
        const tvn::BodyParseResult parsed = tvn::MergeProjectTree(*item, reply.Body());
        for (const std::string &message : parsed.log)
            m_frame.LogMessage(message);
        m_frame.View().ProjectTreeChanged();
    }
    m_frame.LogMessage("刷新项目树: " + project);
    if (final)
        m_frame.EndOperation(true, false);
}

bool ProjectTreeReplies::ApplyFileListReply(const WireMessage &reply, const WireMessage &request)
{
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
    if (!item)
        return false;
    tvn::ProjectNode &node = item->Node();
    if (const std::string *deploy = reply.GetHeader(file_requests::hdr::DeployDirectory)) {
        node.deploy = true;
        node.deployFolder = *deploy;
    } else {
        node.deploy = false;
        node.deployFolder.clear();
    }
    item->SetImage(tvn::project_image::For(node.cloaked, node.deploy));

    bool changed = false;
    if (reply.code == wire::FileList) {
        tvn::FileListOptions options;
        options.pinStatus = reply.GetHeader(file_requests::hdr::PinStatus) != nullptr;
        options.checksums = reply.GetHeader(file_requests::hdr::SendChecksum) != nullptr;
        options.shareInfo = request.GetHeader(file_requests::hdr::SendShareInfo) != nullptr;
        options.ignoreRemoteDates = request.GetHeader(file_requests::hdr::IgnoreRemoteDates) != nullptr;
        // The body as received, whatever its size headers claim.
        const tvn::BodyParseResult parsed =
            tvn::ParseFileListBody(node, reply.Body(), tvn::GetWorkingFolder(item), options);
        for (const std::string &message : parsed.log)
            m_frame.LogMessage(message);
        changed = parsed.changed;
    } else {
        // Refused: nothing of the project may be shown any more.
        node.PruneUnmarkedFiles();
    }
    node.listingLoaded = true;
    m_frame.ShowProjectFiles(project);
    return changed;
}
