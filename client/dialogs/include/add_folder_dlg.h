#pragma once

#include <string>

#include "tvn_dialog.h"

// The comment and recursion for adding a whole local folder.
class CAddFolderDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "162";
    enum ControlId : int { kIdComment = 1017, kIdRecursive = 1050 };

    explicit CAddFolderDlg(const std::string &folderPath, QWidget *parent = nullptr);

    std::string comment;
    bool recursive = false;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    std::string m_folderPath;
};
