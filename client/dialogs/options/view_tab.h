#pragma once

#include "options_page.h"
#include "switch_controls.h"

namespace client_options {

// Automatic refresh, pin status, log length, share icons and the file list's columns.
class CViewTab : public COptionsPage
{
public:
    static constexpr char kTemplateId[] = "160";
    enum ControlId : int {
        kIdUpdateFileList = 1029,
        kIdUpdateMinutes = 1031,
        kIdDisplayPinStatus = 1050,
        kIdSaveLines = 1037,
        kIdShowShareIcon = 1107,
        kIdUserColumn = 1177,
        kIdLocalColumn = 1178,
        kIdRemoteColumn = 1179,
        kIdLocalVersionColumn = 1187,
        kIdRemoteVersionColumn = 1188,
        kIdStatusColumn = 1180,
    };

    explicit CViewTab(ClientSettings &settings, QWidget *parent = nullptr);

    void OnOK() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    SwitchValues m_switches;
    int m_updateMinutes;
    int m_saveLines;
};

}  // namespace client_options
