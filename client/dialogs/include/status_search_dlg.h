#pragma once

#include <functional>
#include <string>
#include <vector>

#include "image_strip.h"
#include "tvn_dialog.h"

class CListCtrlEx;

// The status search's criteria: which status, whose check-outs, where, and whether the lists
// are refreshed from the server first.
class CStatusSearchDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "170";
    enum ControlId : int {
        kIdStatus = 1197,
        kIdUser = 1198,
        kIdAllUsers = 1050,
        kIdRefreshFirst = 1196,
        kIdCurrentProject = 1083,
        kIdWithSubProjects = 1084,
        kIdAllProjects = 1085,
    };
    // The statuses offered, in their order; the first is the server's checked-out search.
    static const std::vector<std::string> &Statuses();

    explicit CStatusSearchDlg(QWidget *parent = nullptr);

    std::string status = "签出";
    std::string user;
    bool allUsers = false;
    bool refreshFirst = false;
    bool allProjects = false;
    bool includeSubProjects = true;

protected:
    void DoDataExchange(DataExchange &exchange) override;

private:
    void UpdateControls();
    int m_scope = 1;
};

// What the results window asks of the main frame, for the selected rows.
class SearchResultsHost
{
public:
    enum class RowCommand { View, Merge, Diff, History, Get, CheckOut, UndoCheckOut, CheckIn };
    struct Row
    {
        std::string project;
        std::string file;
    };
    virtual ~SearchResultsHost() = default;
    virtual bool LocalFileExists(const std::string &project, const std::string &file) const = 0;
    virtual bool HasWorkingFolder(const std::string &project) const = 0;
    // False when the user stopped the command; the rows stay.
    virtual bool RunRowCommand(RowCommand command, const std::vector<Row> &rows) = 0;
};

// The found files, modeless, with commands on the selected rows.
class CSearchResultsDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "171";
    enum ControlId : int {
        kIdList = 1086,
        kIdView = 1102,
        kIdHiddenMerge = 1002,
        kIdMerge = 1201,
        kIdDiff = 1105,
        kIdHistory = 1106,
        kIdUndoCheckOut = 1104,
        kIdGet = 1199,
        kIdCheckOut = 1200,
        kIdCheckIn = 1103,
    };

    struct Hit
    {
        std::string project;
        std::string file;
        std::string user;
        int image = ImageStrip::kFile;
    };
    // Every command on the rows, or only the visual merge (the plug-in's list of the files a
    // get could not merge).
    enum class Commands { All, MergeOnly };
    struct Inputs
    {
        std::vector<Hit> hits;
        std::string userName;
        std::string status;
        std::string criteriaText;
        Commands commands = Commands::All;
    };

    CSearchResultsDlg(Inputs inputs, SearchResultsHost &host, QWidget *parent = nullptr);

    CListCtrlEx *List() const { return m_list; }
    bool IsCheckedOutSearch() const { return m_checkedOutSearch; }
    // The image a hit shows, from what the model knows of its file.
    static int ImageFor(bool checkedOutSearch, bool hasEntry, bool pinned, bool shared);
    // The check-in window that "签入..." opened was confirmed: `checkIn` gets the rows selected
    // now, which then leave the list.
    void CheckInSelected(const std::function<void(const std::vector<SearchResultsHost::Row> &)> &checkIn);

private:
    std::vector<SearchResultsHost::Row> RowsOf(const std::vector<int> &selected) const;
    void RemoveRows(const std::vector<int> &selected);
    bool IsOwn(int row) const;
    void UpdateButtons();
    void Run(SearchResultsHost::RowCommand command, bool removeRows);
    void Sort(int column);

    SearchResultsHost &m_host;
    std::vector<Hit> m_hits;
    std::string m_userName;
    std::string m_status;
    bool m_checkedOutSearch;
    CListCtrlEx *m_list;
    const ImageStrip m_images;
    struct SortState
    {
        int column = 0;
        bool descending = false;
    };
    // Every merge list of the process sorts as the last one was left.
    static SortState &SharedMergeListSort();
    SortState m_ownSort;
    SortState &m_sort;
};
