#pragma once

#include <string>

#include "tvn_dialog.h"

// Confirms deleting an item and asks whether to delete it permanently.
class CDeleteDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "152";
    enum ControlId : int { kIdItem = 1040, kIdPermanent = 1039 };

    explicit CDeleteDlg(std::string itemText, QWidget *parent = nullptr);

    std::string itemText;
    bool permanent = false;

protected:
    void DoDataExchange(DataExchange &exchange) override;
};
