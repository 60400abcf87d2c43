#pragma once

#include <string>
#include <vector>

#include "reply_lists_body.h"
#include "tvn_dialog.h"

class CListCtrlEx;
class QComboBox;
class QPushButton;

// The user's open bugs with project and milestone filters; OK gives the ids of the chosen rows.
class CBugsDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "197";
    enum ControlId : int { kIdList = 1210, kIdProject = 1211, kIdMilestone = 1130, kIdDetails = 1208 };

    CBugsDlg(const std::vector<tvn::BugRecord> &bugs, QWidget *parent = nullptr);

    // After OK: the ids of the selected rows in selection order.
    std::vector<std::string> chosenIds;
    CListCtrlEx *List() const { return m_list; }

protected:
    void OnOK() override;

private:
    struct ProjectFilter
    {
        std::string name;
        std::vector<std::string> milestones;
    };
    void OnProjectChanged();
    void RefillList();
    void OnDetails();

    const std::vector<tvn::BugRecord> &m_bugs;
    std::vector<ProjectFilter> m_filters;
    CListCtrlEx *m_list;
    QComboBox *m_project;
    QComboBox *m_milestone;
    QPushButton *m_details;
};

// One bug, read-only.
class CBugDetailsDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "198";
    explicit CBugDetailsDlg(const tvn::BugRecord &bug, QWidget *parent = nullptr);
};

// The bug-tracking account the server asks for.
class CBugTrackingLoginDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "199";
    enum ControlId : int { kIdUserName = 1226, kIdPassword = 1227 };

    explicit CBugTrackingLoginDlg(QWidget *parent = nullptr);

    std::string userName;
    std::string password;

protected:
    void DoDataExchange(DataExchange &exchange) override;
};
