#pragma once

#include "tvn_dialog.h"

// The switches asked before check-out, undo check-out, get, get by label and project
// differences: recursive, and for check-out whether to leave the local files alone.
class CCommandOptionsDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "155";
    enum ControlId : int { kIdRecursive = 1013, kIdDontOverwriteLocal = 1050 };
    // The caller's command; each names the caption.
    enum CommandIndex : int {
        kCheckOut = 1,
        kUndoCheckOut = 2,
        kGetLatestVersion = 3,
        kGetProjectByLabel = 4,
        kProjectDiff = 5,
    };

    struct Inputs
    {
        int commandIndex = 0;
        bool recurseProjects = false;  // the "Recurse Projects" setting
    };

    explicit CCommandOptionsDlg(const Inputs &inputs, QWidget *parent = nullptr);

    bool recursive;
    bool dontOverwriteLocalFiles = false;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    int m_commandIndex;
};
