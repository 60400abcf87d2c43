#pragma once

#include "options_page.h"
#include "switch_controls.h"

namespace client_options {

// Which commands show their options prompt every time (checked) or only with Shift held.
class CCommandDlg : public COptionsPage
{
public:
    static constexpr char kTemplateId[] = "176";
    enum ControlId : int {
        kIdFileGetLatest = 1050,
        kIdFileCheckOut = 1111,
        kIdFileUndoCheckOut = 1112,
        kIdFileEditAndView = 1115,
        kIdProjectGetLatest = 1116,
        kIdProjectCheckOut = 1117,
        kIdProjectUndoCheckOut = 1118,
        kIdProjectDeploy = 1121,
    };

    explicit CCommandDlg(ClientSettings &settings, QWidget *parent = nullptr);

    void OnOK() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    SwitchValues m_switches;
};

}  // namespace client_options
