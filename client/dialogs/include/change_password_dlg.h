#pragma once

#include <string>

#include "tvn_dialog.h"

// A new password for the logged-in user, after the old one.
class CChangePasswordDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "175";
    enum ControlId : int { kIdOldPassword = 1110, kIdNewPassword = 1108, kIdConfirm = 1109 };

    explicit CChangePasswordDlg(std::string storedPassword, QWidget *parent = nullptr);

    std::string newPassword;  // read by the caller after OK

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;
    void OnOK() override;

private:
    void ClearAndFocus(std::initializer_list<int> ids);

    std::string m_storedPassword;
    std::string m_oldPassword;
    std::string m_confirmPassword;
};

inline constexpr char kWrongPasswordMessage[] = "输入了错误的密码。";
inline constexpr char kPasswordsDifferMessage[] = "密码不匹配";
