#pragma once

#include "options_dlg.h"
#include "options_page.h"
#include "switch_controls.h"

namespace client_options {

// Keep-alive, double-click action, compression, recursion and the default-provider switch.
class CGeneralTab : public COptionsPage
{
public:
    static constexpr char kTemplateId[] = "159";
    enum ControlId : int {
        kIdSendKeepAlive = 1089,
        kIdKeepAliveMinutes = 1090,
        kIdEvery = 1030,
        kIdMinutes = 1032,
        kIdDoubleClick = 1075,
        kIdUseCompression = 1048,
        kIdRecurseProjects = 1050,
        kIdDefaultProvider = 1133,
    };

    CGeneralTab(ClientSettings &settings, const OptionsContext &context, QWidget *parent = nullptr);

    void OnOK() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    void EnableMinutes(bool on);

    OptionsContext m_context;
    SwitchValues m_switches;
    int m_keepAliveMinutes;
    std::string m_doubleClick;
    int m_doubleClickIndex = -1;
    bool m_providerWasOn;
    bool m_providerOn;
};

}  // namespace client_options
