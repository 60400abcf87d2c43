#pragma once

#include <string>
#include <utility>
#include <vector>

#include "server_entry.h"
#include "tvn_dialog.h"

class CAutoCompleteCombo;
class QComboBox;

// The server to connect to: an address from the remembered servers or a new one, its port, and
// whether to connect to it automatically next time.
class CConnectDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "130";
    enum ControlId : int { kIdAddress = 1096, kIdPort = 1097, kIdAutoConnect = 1050 };

    struct Inputs
    {
        const ConnectionMap &connections;  // the remembered servers
        std::string defaultAddress;        // the last server
        bool autoConnect = false;          // the "Auto Connect" setting
    };

    explicit CConnectDlg(const Inputs &inputs, QWidget *parent = nullptr);

    // After OK: both without surrounding white space, neither empty.
    std::string address;
    std::string port;
    bool autoConnect;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Selects the port remembered for the address shown, when it is a remembered one.
    void SelectPortOfShownAddress();
    void SelectPort(const std::string &port);

    // Host and port of each remembered server, in the map's order; passwords stay behind.
    std::vector<std::pair<std::string, std::string>> m_servers;
    CAutoCompleteCombo *m_addressCombo;
    QComboBox *m_portCombo;
};
