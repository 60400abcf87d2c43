#pragma once

#include <string>

#include "tvn_dialog.h"

// The comment given to files being added, and for a folder whether to add recursively.
class CAddFilesCommentDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "145";
    enum ControlId : int { kIdComment = 1017, kIdRecursive = 1009 };

    explicit CAddFilesCommentDlg(QWidget *parent = nullptr);

    std::string comment;
    bool recursive = false;
    // Set by the caller before the dialog is shown.
    std::string captionText = "Add Files Comment";
    bool showRecursive = false;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;
};
