#pragma once

#include <string>

#include "tvn_dialog.h"

// The name and comment of a new sub-project.
class CCreateProjectDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "146";
    enum ControlId : int { kIdProjectName = 1026, kIdComment = 1017 };

    explicit CCreateProjectDlg(QWidget *parent = nullptr);

    // A name the server can take as one path component: not empty or blank, not "." or "..",
    // without "/" or "\".
    static bool IsValidProjectName(const std::string &name);

    std::string projectName;
    std::string comment;
    std::string captionText = "Create Project";  // set by the caller before the dialog is shown

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;
};

inline constexpr char kInvalidProjectNameMessage[] = "非法项目名称";
