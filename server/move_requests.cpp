// Moving a project or a file to another project, and getting deleted ones back or rid of
// them for good.
#include "reply_error.h"
#include "request_handler.h"
#include "server_path.h"

namespace tvnserver {

void RequestHandler::MoveProject(Call& call) {
    Project project = RequireProject(call);
    Project target = RequireProject(call, "MoveTo-Project");
    // A project cannot go into itself or below itself: the tree would lose its root.
    if (project.parentId == 0 || m_projects.Contains(project.id, target.id))
        throw ReplyError{wire::OperationFailed};
    if (project.parentId == target.id) {
        call.replies.push_back(NewReply(call, wire::Success));
        return;
    }
    RequireFreeName(target.id, project.name);
    RequireDepth(m_projects.Depth(target.id) + 1 + m_projects.Height(project.id, true));
    Project oldParent = *m_projects.Get(project.parentId);
    m_projects.Move(project.id, target.id);
    Record(oldParent, project.name, false, "Moved", "to " + m_projects.PathOf(target.id));
    Record(target, project.name, false, "Moved", "from " + m_projects.PathOf(oldParent.id));
    call.replies.push_back(NewReply(call, wire::Success));
}

void RequestHandler::MoveFile(Call& call) {
    Project project = RequireProject(call);
    FileLink link = RequireFile(call, project);
    Project target = RequireProject(call, "MoveTo-Project");
    if (target.id == project.id) {
        call.replies.push_back(NewReply(call, wire::Success));
        return;
    }
    RequireFreeName(target.id, link.name);
    m_files.Move(link.id, target.id);
    m_checkouts.MoveToProject(link.itemId, project.id, target.id);
    Record(project, link.name, true, "Moved", "to " + m_projects.PathOf(target.id));
    Record(target, link.name, true, "Moved", "from " + m_projects.PathOf(project.id));
    call.replies.push_back(NewReply(call, wire::Success));
}

void RequestHandler::RecoverOrPurge(Call& call, bool purge) {
    const std::string* file = call.request.Get("File");
    if (file && !file->empty()) {
        Project project = RequireProject(call);
        std::optional<FileLink> link = m_files.Find(project.id, *file, true);
        if (!link) throw ReplyError{wire::NoSuchFileOrProject};
        if (purge) {
            m_files.Destroy(link->id);
        } else {
            RequireFreeName(project.id, link->name);
            m_files.SetDeleted(link->id, false);
        }
        Record(project, link->name, true, purge ? "Purged" : "Recovered", {});
    } else {
        // A deleted sub-project is named by its parent's path and its own name.
        std::optional<std::vector<std::string>> components =
            SplitServerPath(Header(call, "Project"));
        if (!components || components->empty()) throw ReplyError{wire::NoSuchFileOrProject};
        std::string name = components->back();
        components->pop_back();
        std::optional<Project> parent = m_projects.Find(m_session.database.id, *components);
        if (!parent) throw ReplyError{wire::NoSuchFileOrProject};
        std::optional<Project> deleted = m_projects.Child(parent->id, name, true);
        if (!deleted) throw ReplyError{wire::NoSuchFileOrProject};
        if (purge) {
            m_projects.Destroy(deleted->id);
            m_files.DropOrphanItems();
        } else {
            RequireFreeName(parent->id, name);
            m_projects.SetDeleted(deleted->id, false);
        }
        Record(*parent, deleted->name, false, purge ? "Purged" : "Recovered", {});
    }
    call.replies.push_back(NewReply(call, wire::Success));
}

}  // namespace tvnserver
