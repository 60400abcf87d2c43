#pragma once

#include <optional>
#include <string>
#include <vector>

#include "status_search_dlg.h"

class MainFrameCore;
class WireMessage;

// A search over the model: the status wanted, where, and whether sub-projects count.
struct LocalSearch
{
    std::string status;
    std::string project;
    bool recursive = false;
};

// The status search: the criteria, the server's checked-out search or the local one over the
// model, and the results window's commands on its rows.
class SearchCommands : public SearchResultsHost
{
public:
    explicit SearchCommands(MainFrameCore &frame) : m_frame(frame) {}

    void OnStatusSearch();
    // The file lists a refresh-first search asked for are all in: the search runs now.
    void OnSearchListsIn();
    // The server's answer to a checked-out search.
    void OnSearchResults(const WireMessage &reply, bool final);

    bool LocalFileExists(const std::string &project, const std::string &file) const override;
    bool HasWorkingFolder(const std::string &project) const override;
    bool RunRowCommand(RowCommand command, const std::vector<Row> &rows) override;

private:
    void RunLocalSearch(const LocalSearch &search);
    void OpenResults(std::vector<CSearchResultsDlg::Hit> hits, const std::string &status, const std::string &criteria);
    CSearchResultsDlg::Hit MakeHit(const std::string &project, const std::string &file, const std::string &user,
                                   bool checkedOutSearch) const;
    void Send(std::unique_ptr<WireMessage> request);

    MainFrameCore &m_frame;
    std::string m_lastCriteria;
    // The server's answer names no users: when one user was searched, every file is theirs
    // (and the user's own rows can be checked in from the results).
    std::string m_searchedUser;
    // Kept while its lists are on their way: the cookie's text cannot be read back for certain,
    // since a project's own name may end in "Recursive".
    std::optional<LocalSearch> m_listedSearch;
};
