// Sharing files and projects, and branching a shared file into an item of its own.
#include <unordered_map>

#include "header_flag.h"
#include "reply_error.h"
#include "request_handler.h"
#include "server_time.h"

namespace tvnserver {

int RequestHandler::Branch(const Project& project, const FileLink& link,
                           const std::string& comment) {
    int64_t itemId = m_files.Branch(link.id);
    m_checkouts.MoveToItem(link.itemId, itemId, project.id);
    m_files.DropOrphanItems();
    // Branching makes a version of its own: the clients raise their copy by one.
    Version latest = *m_files.GetVersion(itemId, m_files.Latest(itemId));
    latest.date = NowSeconds();
    latest.user = m_session.user.name;
    latest.comment = comment;
    latest.label.clear();
    latest.labelComment.clear();
    latest.action = "Branched";
    int number = m_files.AddVersion(itemId, latest);
    Record(project, link.name, true, "Branched", comment, number);
    return number;
}

FileLink RequestHandler::ShareInto(const Project& target, const FileLink& link, bool branch) {
    RequireFreeName(target.id, link.name);
    FileLink shared = *m_files.Get(m_files.Share(link.itemId, target.id, link.name));
    Record(target, link.name, true, "Shared", "from " + m_projects.PathOf(link.projectId),
           m_files.Latest(link.itemId));
    if (branch) {
        Branch(target, shared, {});
        shared = *m_files.Get(shared.id);
    }
    return shared;
}

void RequestHandler::ShareFile(Call& call) {
    Project source = RequireProject(call);
    FileLink link = RequireFile(call, source);
    Project target = RequireProject(call, "Share-Project");
    FileLink shared = ShareInto(target, link, FlagOn(call.request.Get("Branch After Share")));
    call.replies.push_back(FileReply(call, target, shared, ShownVersion(shared)));
}

void RequestHandler::BranchFile(Call& call) {
    Project project = RequireProject(call);
    FileLink link = RequireFile(call, project);
    const std::string* log = call.request.Get("Log");
    int number = Branch(project, link, log ? *log : std::string());
    Message reply = NewReply(call, wire::Success);
    reply.Add("Project", m_projects.PathOf(project.id));
    reply.Add("File", link.name);
    reply.Add("Version", std::to_string(number));
    call.replies.push_back(std::move(reply));
}

void RequestHandler::ShareProject(Call& call) {
    Project source = RequireProject(call);
    Project parent = RequireProject(call, "Share-Project");
    if (source.parentId == 0) throw ReplyError{wire::OperationFailed};
    const std::string* newName = call.request.Get("New Project Name");
    const std::string name = newName && !newName->empty() ? *newName : source.name;
    RequireStorableName(name);
    const bool branch = FlagOn(call.request.Get("Branch After Share"));
    const bool recursive = FlagOn(call.request.Get("Recursive"));
    RequireFreeName(parent.id, name);
    RequireDepth(m_projects.Depth(parent.id) + 1 +
                 (recursive ? m_projects.Height(source.id, false) : 0));

    // The source tree is taken before anything is created, so that sharing a project into
    // itself copies what was there and ends.
    std::vector<Project> sources = recursive ? m_projects.Subtree(source) : std::vector{source};
    std::unordered_map<int64_t, int64_t> copies;  // source id to new id
    for (const Project& project : sources) {
        int64_t newParent = parent.id;
        std::string newProjectName = name;
        if (project.id != source.id) {
            newParent = copies.at(project.parentId);
            newProjectName = project.name;
        }
        int64_t id = m_projects.Create(m_session.database.id, newParent, newProjectName);
        copies.emplace(project.id, id);
        Record(*m_projects.Get(newParent), newProjectName, false, "Shared",
               "from " + m_projects.PathOf(project.id));
        Project created = *m_projects.Get(id);
        for (const FileLink& link : m_files.InProject(project.id, false)) {
            FileLink shared = ShareInto(created, link, branch);
            call.replies.push_back(FileReply(call, created, shared, ShownVersion(shared)));
        }
    }
    call.replies.push_back(NewReply(call, wire::Success));
}

}  // namespace tvnserver
