#pragma once

#include <string>

#include "tvn_dialog.h"

// Deploying a web project or some of its files to the deployment folder.
class CDeployDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "167";
    enum ControlId : int { kIdTarget = 1027, kIdMakeWritable = 1050, kIdShiftOnly = 1128 };

    // What is deployed: the whole project or files of it.
    enum class Scope { Project, Files };

    struct Inputs
    {
        std::string itemName;
        std::string targetFolder;
        Scope scope = Scope::Project;
    };

    explicit CDeployDlg(const Inputs &inputs, QWidget *parent = nullptr);

    std::string targetFolder;
    bool makeWritable = true;
    bool showOnlyWithShift = false;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    std::string m_itemName;
    Scope m_scope;
};
