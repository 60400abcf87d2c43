#pragma once

#include "tvn_dialog.h"

// The program's name, version and the maker's site.
class CAboutDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "149";
    enum ControlId : int { kIdVersion = 1100, kIdSiteLink = 1073 };

    explicit CAboutDlg(QWidget *parent = nullptr);

protected:
    void OnInitDialog() override;
};

inline constexpr char kVersionText[] = "版本 4.1.2 (无加密)";
