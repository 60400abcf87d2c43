// Read-only views across a project: its history, a status search and the properties of a
// file or project.
#include "header_flag.h"
#include "no_case.h"
#include "reply_error.h"
#include "reply_text.h"
#include "request_handler.h"
#include "server_path.h"
#include "server_time.h"

namespace tvnserver {

namespace {

constexpr int64_t kDay = 24 * 3600;

// The properties reader stops at an empty line, so an empty field goes out as one blank.
std::string Field(const std::string& text) {
    std::string field = WithoutLineEnds(text);
    return field.empty() ? " " : field;
}

}  // namespace

void RequestHandler::GetProjectHistory(Call& call) {
    Project top = RequireProject(call);
    const bool recursive = FlagOn(call.request.Get("Recursive"));
    HistoryQuery query;
    for (const Project& project : recursive ? m_projects.Subtree(top) : std::vector{top})
        query.projects.push_back(project.id);
    query.ignoreFiles = FlagOn(call.request.Get("Ignore-Files"));
    // Unparsable bounds count as absent; "To-Date" includes its whole day.
    if (const std::string* from = call.request.Get("From-Date")) query.from = ParseDay(*from);
    if (const std::string* to = call.request.Get("To-Date"))
        if (std::optional<int64_t> day = ParseDay(*to)) query.until = *day + kDay;

    const std::string topPath = m_projects.PathOf(top.id);
    std::string body;
    for (const HistoryEvent& event : m_history.Query(query)) {
        // Events of the project itself name the item plainly; those further down carry the
        // path, so the reader can tell where they happened.
        std::string name = event.itemName;
        if (event.projectId != top.id) {
            std::string path = m_projects.PathOf(event.projectId);
            name = name.empty() ? path : ChildPath(path, name);
        }
        body += FormatHistoryRow({name, event.user, FormatDate(event.date), event.comment,
                                  event.label, event.labelComment, event.action},
                                 m_session.extendedBuild);
    }
    Message reply = NewReply(call, wire::ProjectHistory);
    reply.Add("Project", topPath);
    reply.SetBody(std::move(body));
    call.replies.push_back(std::move(reply));
}

void RequestHandler::StatusSearch(Call& call) {
    Project top = RequireProject(call);
    const bool recursive = FlagOn(call.request.Get("Recursive"));
    const std::string* user = call.request.Get("Search String");
    std::string body;
    for (const Project& project : recursive ? m_projects.Subtree(top) : std::vector{top}) {
        const std::string path = m_projects.PathOf(project.id);
        std::string lastName;
        for (const auto& [name, checkout] : m_checkouts.InProject(project.id)) {
            if (user && !user->empty() && !tvn::EqualsNoCase(checkout.user, *user)) continue;
            if (name == lastName) continue;  // several check-outs of one file: listed once
            lastName = name;
            body += name + "\r\n" + path + "\r\n";
        }
    }
    Message reply = NewReply(call, wire::SearchResults);
    reply.Add("Project", m_projects.PathOf(top.id));
    reply.SetBody(std::move(body));
    call.replies.push_back(std::move(reply));
}

void RequestHandler::Interactive(Call& call) {
    Project project = RequireProject(call);
    const std::string* file = call.request.Get("File");
    Message reply = NewReply(call, wire::Properties);
    reply.Add("Project", m_projects.PathOf(project.id));
    std::string body;
    if (file && !file->empty()) {
        FileLink link = RequireFile(call, project);
        int number = ShownVersion(link);
        std::optional<Version> version = m_files.GetVersion(link.itemId, number);
        std::vector<Checkout> checkouts = m_checkouts.ForItem(link.itemId);
        std::vector<FileLink> links = m_files.LinksOf(link.itemId);
        reply.Add("File", link.name);
        reply.Add("Type", link.binary ? "Binary" : "Text");
        reply.Add("Version", std::to_string(number));
        reply.Add("Date", FormatDate(version->date));
        reply.Add("Size", std::to_string(version->content.size()));
        reply.Add("Num-Checkouts", std::to_string(checkouts.size()));
        reply.Add("Num-Links", std::to_string(links.size()));
        for (const Checkout& checkout : checkouts) {
            body += Field(checkout.user) + "\r\n";
            body += std::to_string(checkout.baseVersion) + "\r\n";
            body += FormatDate(checkout.date) + "\r\n";
            body += m_projects.PathOf(checkout.projectId) + "\r\n";
            body += Field(checkout.comment) + "\r\n";
        }
        for (const FileLink& holder : links) body += m_projects.PathOf(holder.projectId) + "\r\n";
    } else {
        std::vector<FileLink> deletedFiles = m_files.InProject(project.id, true);
        std::vector<Project> deletedProjects = m_projects.Children(project.id, true);
        HistoryQuery events;
        events.projects.push_back(project.id);
        reply.Add("Num-Files", std::to_string(m_files.InProject(project.id, false).size()));
        reply.Add("Num-Deleted-Files", std::to_string(deletedFiles.size()));
        reply.Add("Num-Projects", std::to_string(m_projects.Children(project.id, false).size()));
        reply.Add("Num-Deleted-Projects", std::to_string(deletedProjects.size()));
        reply.Add("Date", FormatDate(project.created));
        // Every change of the project is one history event: their count is its version.
        reply.Add("Version", std::to_string(m_history.Query(events).size()));
        for (const Project& deleted : deletedProjects) body += "$" + deleted.name + "\r\n";
        for (const FileLink& deleted : deletedFiles) body += deleted.name + "\r\n";
    }
    reply.SetBody(std::move(body));
    call.replies.push_back(std::move(reply));
}

}  // namespace tvnserver
