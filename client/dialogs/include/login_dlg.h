#pragma once

#include <string>
#include <utility>
#include <vector>

#include "database_list_body.h"
#include "tvn_dialog.h"

// The user name, password and database sent in the login after the server's challenge.
class CLoginDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "131";
    enum ControlId : int {
        kIdUserName = 1002,
        kIdPassword = 1003,
        kIdDatabase = 1004,
        kIdRememberPassword = 1050,
    };

    // The server's databases: (name, text shown in the list), in the server's order.
    using DatabaseList = tvn::DatabaseList;

    struct Inputs
    {
        DatabaseList databases;
        std::string serverText;  // host, ":" and port
        bool secure = false;
        bool rememberPassword = false;  // the "Remember Password" setting
        // The session's current values, preset when not empty.
        std::string userName;
        std::string password;
        std::string database;  // a database's name or shown text
    };

    explicit CLoginDlg(Inputs inputs, QWidget *parent = nullptr);

    // After OK: the chosen database's position in the list given (-1 when the server listed
    // none). The caller sends that pair's name; two databases may be shown with the same text.
    int databaseIndex = -1;
    std::string userName;
    std::string password;
    bool rememberPassword;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    // The first pair whose name or shown text is the preset database, else the first pair.
    int PresetDatabaseIndex(const std::string &preset) const;

    DatabaseList m_databases;
};
