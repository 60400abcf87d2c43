#pragma once

#include <string>
#include <vector>

#include "tvn_dialog.h"

class CCheckInDlg;
class QCursor;

// What the check-in dialog asks of the window that opened it. The dialog is modeless, so it
// calls back instead of returning a result.
class CheckInDlgHost
{
public:
    virtual ~CheckInDlgHost() = default;
    // Runs once when the dialog is confirmed or cancelled; sends only when `confirmed` is set.
    virtual void CheckInSelection(CCheckInDlg &dialog) = 0;
    // The bug-list request; its reply hands the chosen ids back through SetBugIds.
    virtual void BrowseOpenBugs() = 0;
    virtual void ShowDifferences() = 0;
    // The dialog is going away: the host forgets its pointer.
    virtual void CheckInDialogClosed(CCheckInDlg &dialog) = 0;
};

// The comment, the switches and the bug ids of a check-in. Modeless: OK and Cancel call the
// host's CheckInSelection, then the dialog deletes itself.
class CCheckInDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "137";
    enum ControlId : int {
        kIdComment = 1017,
        kIdRemoveLocalCopy = 1052,
        kIdKeepCheckedOut = 1051,
        kIdRecursive = 1013,
        kIdDiff = 1019,
        kIdBugIds = 1209,
        kIdBugGroup = 1225,
        kIdResolve = 1206,
        kIdAddComment = 1207,
        kIdBrowse = 1208,
    };

    struct Inputs
    {
        bool targetIsProject = false;
        bool diffAllowed = false;
        bool removeAfterCheckIn = false;  // "Remove After Check In"
        bool keepCheckedOut = false;      // "Keep Checked Out"
        bool recurseProjects = false;     // "Recurse Projects"
        bool bugTracking = false;         // the login announced "Support-Bug-Tracking"
    };

    CCheckInDlg(CheckInDlgHost &host, const Inputs &inputs, QWidget *parent = nullptr);

    // The ids chosen in the bug list, joined by ","; a count of 0 changes nothing.
    void SetBugIds(const std::vector<std::string> &ids);
    // The busy look while the connection works; ignored once the dialog is closing.
    void SetControlsCursor(const QCursor &cursor);

    std::string comment;
    bool removeLocalCopy;
    bool keepCheckedOut;
    bool recursive;
    const bool targetIsProject;
    const bool diffAllowed;
    bool confirmed = false;
    bool closing = false;
    std::string bugIds;
    bool resolve = false;
    bool addCheckInComment = false;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Finish(int result);

    CheckInDlgHost &m_host;
    const bool m_bugTracking;
};
