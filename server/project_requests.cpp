// Requests on projects: the tree, creating, labelling, deleting and renaming.
#include "header_flag.h"
#include "reply_error.h"
#include "request_handler.h"
#include "server_path.h"
#include "server_time.h"

namespace tvnserver {

namespace {

constexpr size_t kMaxLabelLength = 31;

// Each child's name, its own children, then the empty line that closes its list. Walked with
// a stack of its own: the tree may be deeper than a thread's stack could recurse.
void AppendTree(ProjectStore& projects, int64_t id, std::string& body) {
    struct Level {
        std::vector<Project> children;
        size_t next = 0;
    };
    std::vector<Level> levels;
    levels.push_back({projects.Children(id, false)});
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.children.size()) {
            levels.pop_back();
            if (!levels.empty()) body += "\r\n";
            continue;
        }
        const Project& child = level.children[level.next++];
        body += child.name + "\r\n";
        levels.push_back({projects.Children(child.id, false)});
    }
}

}  // namespace

void RequestHandler::GetProjectTree(Call& call) {
    Project project = RequireProject(call);
    std::string body = project.parentId == 0 ? "$/" : project.name;
    body += "\r\n";
    AppendTree(m_projects, project.id, body);
    body += "\r\n";
    Message reply = NewReply(call, wire::ProjectTree);
    reply.Add("Project", m_projects.PathOf(project.id));
    reply.SetBody(std::move(body));
    call.replies.push_back(std::move(reply));
}

void RequestHandler::CreateProject(Call& call) {
    std::optional<std::vector<std::string>> components =
        SplitServerPath(Header(call, "Project"));
    if (!components || components->empty()) throw ReplyError{wire::OperationFailed};
    RequireDepth(static_cast<int>(components->size()));
    Project current = m_projects.Root(m_session.database.id);
    const std::string comment = call.request.Get("Log") ? *call.request.Get("Log") : "";
    for (size_t i = 0; i < components->size(); ++i) {
        const std::string& name = (*components)[i];
        std::optional<Project> child = m_projects.Child(current.id, name, false);
        if (child) {
            if (i + 1 == components->size()) throw ReplyError{wire::FileOrProjectAlreadyExists};
            current = *child;
            continue;
        }
        if (m_files.Find(current.id, name, false))
            throw ReplyError{wire::FileOrProjectAlreadyExists};
        RequireStorableName(name);
        int64_t id = m_projects.Create(m_session.database.id, current.id, name);
        Record(current, name, false, "Created", comment);
        current = *m_projects.Get(id);
    }
    call.replies.push_back(NewReply(call, wire::Success));
}

void RequestHandler::AddLabel(Call& call) {
    Project project = RequireProject(call);
    std::string label = Header(call, "Label");
    if (label.empty() || label.size() > kMaxLabelLength) throw ReplyError{wire::InvalidLabel};
    for (unsigned char c : label)
        if (c < 0x20) throw ReplyError{wire::InvalidLabel};
    const std::string comment = call.request.Get("Log") ? *call.request.Get("Log") : "";
    const std::string* file = call.request.Get("File");
    if (file && !file->empty()) {
        FileLink link = RequireFile(call, project);
        // A file label is a version of its own with the content unchanged: the clients raise
        // their copy of the version by one without asking.
        std::optional<Version> latest = m_files.GetVersion(link.itemId, m_files.Latest(link.itemId));
        Version labelled = *latest;
        labelled.date = NowSeconds();
        labelled.user = m_session.user.name;
        labelled.comment.clear();
        labelled.label = label;
        labelled.labelComment = comment;
        labelled.action = "Labeled";
        int number = m_files.AddVersion(link.itemId, labelled);
        Record(project, link.name, true, "Labeled", {}, number, label, comment);
    } else {
        m_projects.AddLabel(project.id, ProjectLabel{label, comment, NowSeconds(),
                                                     m_session.user.name});
        Record(project, {}, false, "Labeled", {}, 0, label, comment);
    }
    call.replies.push_back(NewReply(call, wire::Success));
}

void RequestHandler::Delete(Call& call) {
    Project project = RequireProject(call);
    const bool permanent = FlagOn(call.request.Get("Permanent"));
    const std::string* file = call.request.Get("File");
    if (file && !file->empty()) {
        FileLink link = RequireFile(call, project);
        if (permanent) {
            m_files.Destroy(link.id);
            Record(project, link.name, true, "Destroyed", {});
        } else {
            m_files.SetDeleted(link.id, true);
            Record(project, link.name, true, "Deleted", {});
        }
    } else {
        if (project.parentId == 0) throw ReplyError{wire::OperationFailed};
        Project parent = *m_projects.Get(project.parentId);
        if (permanent) {
            m_projects.Destroy(project.id);
            m_files.DropOrphanItems();
            Record(parent, project.name, false, "Destroyed", {});
        } else {
            m_projects.SetDeleted(project.id, true);
            Record(parent, project.name, false, "Deleted", {});
        }
    }
    call.replies.push_back(NewReply(call, wire::Success));
}

void RequestHandler::Rename(Call& call) {
    Project project = RequireProject(call);
    std::string name = Header(call, "Name");
    RequireStorableName(name);
    const std::string* file = call.request.Get("File");
    if (file && !file->empty()) {
        FileLink link = RequireFile(call, project);
        std::optional<FileLink> taken = m_files.Find(project.id, name, false);
        if ((taken && taken->id != link.id) || m_projects.Child(project.id, name, false))
            throw ReplyError{wire::FileOrProjectAlreadyExists};
        m_files.Rename(link.id, name);
        Record(project, name, true, "Renamed", "from " + link.name);
    } else {
        if (project.parentId == 0) throw ReplyError{wire::OperationFailed};
        std::optional<Project> taken = m_projects.Child(project.parentId, name, false);
        if ((taken && taken->id != project.id) || m_files.Find(project.parentId, name, false))
            throw ReplyError{wire::FileOrProjectAlreadyExists};
        m_projects.Rename(project.id, name);
        Record(*m_projects.Get(project.parentId), name, false, "Renamed", "from " + project.name);
    }
    call.replies.push_back(NewReply(call, wire::Success));
}

}  // namespace tvnserver
