#pragma once

#include <string>
#include <vector>

#include "status_search_dlg.h"

class MainFrameCore;
class WireMessage;

// The status search: the criteria, the server's checked-out search or the local one over the
// model, and the results window's commands on its rows.
class SearchCommands : public SearchResultsHost
{
public:
    explicit SearchCommands(MainFrameCore &frame) : m_frame(frame) {}

    void OnStatusSearch();
    // The server's answer to a checked-out search.
    void OnSearchResults(const WireMessage &reply, bool final);

    bool LocalFileExists(const std::string &project, const std::string &file) const override;
    bool HasWorkingFolder(const std::string &project) const override;
    bool RunRowCommand(RowCommand command, const std::vector<Row> &rows) override;

private:
    void OpenResults(std::vector<CSearchResultsDlg::Hit> hits, const std::string &status, const std::string &criteria);
    CSearchResultsDlg::Hit MakeHit(const std::string &project, const std::string &file, const std::string &user,
                                   bool checkedOutSearch) const;
    void Send(std::unique_ptr<WireMessage> request);

    MainFrameCore &m_frame;
    std::string m_lastCriteria;
};
