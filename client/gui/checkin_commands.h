#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check_in_dlg.h"

class MainFrameCore;

namespace tvn {
class ProjectNode;
}

// The bug-tracking items a check-in resolves once all its files are in.
struct CheckInBatch
{
    std::string bugIds;
    std::string comment;  // empty unless the check-in comment is to be added
    bool resolve = false;
    std::vector<std::pair<std::string, std::string>> checkedIn;  // (path, version)
};

// Check in: the modeless dialog, and one upload per file this user has checked out here.
class CheckinCommands : public CheckInDlgHost
{
public:
    explicit CheckinCommands(MainFrameCore &frame) : m_frame(frame) {}

    void OnCheckIn();
    struct Choices
    {
        std::string comment;
        bool keepCheckedOut = false;
        bool removeLocalCopy = false;
    };
    void CheckInList(const tvn::ProjectNode &node, const std::string &workingFolder,
                     const std::string &project, const Choices &choices);
    void CheckInFile(const tvn::ProjectNode &node, const std::string &project,
                     const std::string &workingFolder, const std::string &fileName, const Choices &choices);
    void RegisterListWorkers();
    // One file of a project as the model knows it (the search results' rows).
    void CheckInPath(const std::string &project, const std::string &fileName, const Choices &choices);

    // Opens the modeless dialog unless one is open. Without `checkInRows` a confirmed dialog
    // checks in the selection of the main window; with it, `checkInRows` does the check-ins.
    using RowsCheckIn = std::function<void(const Choices &choices)>;
    struct DialogTarget
    {
        bool targetIsProject = false;
        bool diffAllowed = false;
        RowsCheckIn checkInRows;
    };
    bool OpenDialog(DialogTarget target);

    CCheckInDlg *Dialog() const { return m_dialog.data(); }
    // The busy look of the open dialog, from the operation bracket.
    void SetDialogBusy(bool busy);

    std::optional<CheckInBatch> batch;

    // CheckInDlgHost
    void CheckInSelection(CCheckInDlg &dialog) override;
    void BrowseOpenBugs() override;
    void ShowDifferences() override;
    void CheckInDialogClosed(CCheckInDlg &dialog) override;

private:
    // The bug ids of a confirmed dialog, for the resolve request once all its files are in.
    void KeepBugBatch(const CCheckInDlg &dialog);

    MainFrameCore &m_frame;
    QPointer<CCheckInDlg> m_dialog;
    RowsCheckIn m_checkInRows;
    Choices m_listChoices;  // for the projects the "Checkin Files" walk lists
};
