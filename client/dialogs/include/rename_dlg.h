#pragma once

#include <string>

#include "tvn_dialog.h"

// The new name of a file or project.
class CRenameDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "153";
    enum ControlId : int { kIdNewName = 1028 };

    explicit CRenameDlg(std::string currentName, QWidget *parent = nullptr);

    std::string newName;  // starts as the current name

protected:
    void DoDataExchange(DataExchange &exchange) override;
};
