#include "search_commands.h"

#include "client_app.h"
#include "frame_view.h"
#include "main_frame_core.h"
#include "platform/file_attributes.h"
#include "platform/prompts.h"
#include "query_commands.h"
#include "reply_lists_body.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

constexpr char kCheckedOut[] = "签出";
constexpr char kRecursive[] = "Recursive";

// The cookie of a refresh-first search's file lists: "Search Files", the status, the project
// path, then "Recursive" when sub-projects are included.
std::string SearchFilesCookie(const LocalSearch &search)
{
    return std::string(wire::cookie::SearchFiles) + search.status + search.project + (search.recursive ? kRecursive : "");
}

}  // namespace

void SearchCommands::Send(std::unique_ptr<WireMessage> request)
{
    m_frame.BeginOperation(true);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
}

void SearchCommands::OnStatusSearch()
{
    CStatusSearchDlg criteria(m_frame.View().DialogParent());
    if (ui::CurrentPrompts().RunModal(criteria) != ui::IdOk)
        return;
    const std::string path = criteria.allProjects ? "$/" : m_frame.View().SelectedProjectPath();
    const bool recursive = criteria.allProjects || criteria.includeSubProjects;
    m_lastCriteria = criteria.status + " " + path;
    if (criteria.status == kCheckedOut) {
        auto request = std::make_unique<WireMessage>();
        request->code = wire::StatusSearch;
        request->AddHeader(wire::hdr::Project, path);
        if (recursive)
            request->AddHeader("Recursive", "yes");
        m_searchedUser = criteria.allUsers ? std::string() : criteria.user;
        if (!m_searchedUser.empty())
            request->AddHeader("Search String", m_searchedUser);
        Send(std::move(request));
        return;
    }
    const LocalSearch search{criteria.status, path, recursive};
    if (!criteria.refreshFirst) {
        RunLocalSearch(search);
        return;
    }
    // The lists come back with the search in their cookie; the last one runs it.
    m_frame.ResetOperationAnswers();
    m_listedSearch = search;
    m_frame.Get().RequestProjectWalk(tvn::FindTreeItemByPath(m_frame.Tree(), path), SearchFilesCookie(search),
                                     {.withSiblings = false, .recurse = recursive});
}

void SearchCommands::OnSearchListsIn()
{
    if (!m_listedSearch)
        return;
    const LocalSearch search = *m_listedSearch;
    m_listedSearch.reset();
    RunLocalSearch(search);
}

void SearchCommands::RunLocalSearch(const LocalSearch &search)
{
    m_frame.BeginOperation(false);
    std::vector<tvn::StatusMatch> matches;
    tvn::CollectFilesByStatus(tvn::FindTreeItemByPath(m_frame.Tree(), search.project), search.recursive,
                              m_frame.Session().userName, search.status, matches);
    m_frame.EndOperation(false, false);
    std::vector<CSearchResultsDlg::Hit> hits;
    for (const tvn::StatusMatch &match : matches) {
        const size_t slash = match.path.rfind('/');
        hits.push_back(MakeHit(match.path.substr(0, slash), match.path.substr(slash + 1), match.user, false));
    }
    OpenResults(std::move(hits), search.status, search.status + " " + search.project);
}

CSearchResultsDlg::Hit SearchCommands::MakeHit(const std::string &project, const std::string &file,
                                               const std::string &user, bool checkedOutSearch) const
{
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project.empty() ? "$/" : project);
    const tvn::FileEntry *entry = item ? item->Node().FindFile(file) : nullptr;
    CSearchResultsDlg::Hit hit{project, file, user, 0};
    hit.image = CSearchResultsDlg::ImageFor(checkedOutSearch, entry != nullptr, entry && entry->pinStatus > 0,
                                            entry && entry->shared);
    return hit;
}

void SearchCommands::OnSearchResults(const WireMessage &reply, bool final)
{
    (void)final;
    m_frame.EndOperation(true, false);
    std::vector<CSearchResultsDlg::Hit> hits;
    for (const tvn::SearchHit &found : tvn::ParseSearchResultsBody(reply.Body()))
        hits.push_back(MakeHit(found.project, found.file, m_searchedUser, true));
    OpenResults(std::move(hits), kCheckedOut, m_lastCriteria);
}

void SearchCommands::OpenResults(std::vector<CSearchResultsDlg::Hit> hits, const std::string &status,
                                 const std::string &criteria)
{
    if (m_frame.searchResultsDialog)
        m_frame.searchResultsDialog->close();
    CSearchResultsDlg::Inputs inputs{std::move(hits), m_frame.Session().userName, status, criteria};
    auto *dialog = new CSearchResultsDlg(std::move(inputs), *this, m_frame.View().DialogParent());
    m_frame.searchResultsDialog = dialog;
    dialog->show();
}

bool SearchCommands::HasWorkingFolder(const std::string &project) const
{
    return !m_frame.WorkingFolderOf(project).empty();
}

bool SearchCommands::LocalFileExists(const std::string &project, const std::string &file) const
{
    const std::string folder = m_frame.WorkingFolderOf(project);
    return !folder.empty() && platform::IsRegularFile(folder + "/" + file);
}

bool SearchCommands::RunRowCommand(RowCommand command, const std::vector<Row> &rows)
{
    if (rows.empty())
        return false;
    const Row &first = rows.front();
    const ClientSettings &settings = m_frame.App().settings;
    switch (command) {
    case RowCommand::View:
        m_frame.ViewFile(first.project, first.file,
                         settings.useDefaultSystemApplicationForEdit ? settings.editProgram : std::string());
        return true;
    case RowCommand::Merge: m_frame.StartGuiMerge(first.project, first.file); return true;
    case RowCommand::Diff: m_frame.PrepareDiffCopies(first.project, first.file); return true;
    case RowCommand::History: m_frame.RequestFileHistory(first.project, first.file); return true;
    case RowCommand::Get:
    case RowCommand::CheckOut:
    case RowCommand::UndoCheckOut:
        for (const Row &row : rows) {
            std::unique_ptr<WireMessage> request;
            if (command == RowCommand::Get) {
                request = MakeCopyRequest(settings, row.project, row.file, "");
                request->AddHeader(wire::hdr::ClientCookie, settings.makeFilesReadOnly ? wire::cookie::MakeReadonly
                                                                                       : wire::cookie::MakeWritable);
            } else {
                request = std::make_unique<WireMessage>();
                request->code = command == RowCommand::CheckOut ? wire::CheckOutFile : wire::UndoCheckOut;
                request->AddHeader(wire::hdr::Project, row.project);
                request->AddHeader(wire::hdr::File, row.file);
                request->AddHeader("Send-Checkout-Project", "");
                if (command == RowCommand::CheckOut && settings.dontReplaceLocalCopy)
                    request->AddHeader(wire::hdr::ClientCookie, wire::cookie::FetchFilesDontOverwrite);
            }
            Send(std::move(request));
        }
        return true;
    case RowCommand::CheckIn:
        return m_frame.Checkin().OpenDialog({.checkInRows = [this](const CheckinCommands::Choices &choices) {
            if (CSearchResultsDlg *results = m_frame.searchResultsDialog.data())
                results->CheckInSelected([&](const std::vector<Row> &selected) {
                    for (const Row &row : selected)
                        m_frame.Checkin().CheckInPath(row.project, row.file, choices);
                });
        }});
    }
    return false;
}
