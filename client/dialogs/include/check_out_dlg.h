#pragma once

#include <string>

#include "item_kind.h"
#include "tvn_dialog.h"

// The switches of check out.
class CCheckOutDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "177";
    enum ControlId : int { kIdDontGetLocalCopy = 1050, kIdRecursive = 1009, kIdShiftOnly = 1125 };

    struct Inputs
    {
        std::string itemName;
        ItemKind kind = ItemKind::File;
        bool dontReplaceLocalCopy = false;  // the "Dont Replace Local Copy" setting
        bool recurseProjects = false;       // the "Recurse Projects" setting
    };

    explicit CCheckOutDlg(const Inputs &inputs, QWidget *parent = nullptr);

    bool dontGetLocalCopy;
    bool recursive;
    bool showOnlyWithShift = false;

protected:
    void DoDataExchange(DataExchange &exchange) override;
};
