#pragma once

#include "options_page.h"

namespace client_options {

// The HTTP proxy the connection is tunnelled through.
class CProxyTab : public COptionsPage
{
public:
    static constexpr char kTemplateId[] = "168";
    enum ControlId : int {
        kIdUseProxy = 1050,
        kIdServerLabel = 1098,
        kIdServer = 1077,
        kIdPortLabel = 1099,
        kIdPort = 1078,
    };

    explicit CProxyTab(ClientSettings &settings, QWidget *parent = nullptr);

    void OnOK() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    void EnableFields(bool on);

    bool m_useProxy;
    std::string m_server;
    std::string m_port;
};

}  // namespace client_options
