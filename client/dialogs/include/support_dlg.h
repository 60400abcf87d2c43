#pragma once

#include "tvn_dialog.h"

// Where to find new versions, support and prices.
class CSupportDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "164";
    enum ControlId : int { kIdProductLink = 1066, kIdSupportLink = 1067, kIdPurchaseLink = 1068 };

    explicit CSupportDlg(QWidget *parent = nullptr);
};

inline constexpr char kProductSite[] = "https://www.telvane.example/";
inline constexpr char kSupportSite[] = "https://www.telvane.example/support/";
inline constexpr char kPurchaseSite[] = "https://www.telvane.example/purchase/";
