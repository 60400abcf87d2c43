#pragma once

#include <string>

#include "item_kind.h"
#include "tvn_dialog.h"

// The switches of undo check-out: what becomes of the local copy, and recursion for a project.
class CUndoCheckOutDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "179";
    enum ControlId : int { kIdRecursive = 1009, kIdLocalCopy = 1129, kIdShiftOnly = 1125 };

    struct Inputs
    {
        std::string itemName;
        ItemKind kind = ItemKind::File;
        // The "Dont Replace Local Copy During Undo" setting.
        bool dontReplaceLocalCopyDuringUndo = false;
    };

    explicit CUndoCheckOutDlg(const Inputs &inputs, QWidget *parent = nullptr);

    std::string localCopyChoice;  // one of the three texts below
    bool recursive = false;
    bool showOnlyWithShift = false;

protected:
    void DoDataExchange(DataExchange &exchange) override;
};

inline constexpr char kReplaceLocalCopyText[] = "替换";
inline constexpr char kKeepLocalCopyText[] = "保留";
inline constexpr char kDeleteLocalCopyText[] = "删除";
