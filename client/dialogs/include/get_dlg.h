#pragma once

#include <string>

#include "item_kind.h"
#include "tvn_dialog.h"

// The switches of get latest version, with what to do about modified local copies.
class CGetDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "178";
    enum ControlId : int {
        kIdRecursive = 1009,
        kIdMakeWritable = 1127,
        kIdForceTransfer = 1050,
        kIdOverwrite = 1057,
        kIdMergeLater = 1082,
        kIdAutoMerge = 1083,
        kIdPromptEachFile = 1174,
        kIdShiftOnly = 1128,
    };
    // The local-conflict choice, in the order of its radio buttons.
    enum MergeChoice : int { kOverwrite = 0, kMergeLater = 1, kTryAutoMerge = 2 };

    CGetDlg(std::string itemName, ItemKind kind, QWidget *parent = nullptr);

    // The "Handle Modified Local Files" setting's text for the choice and back; a text that is
    // none of the setting's values gives the automatic merge.
    void SetMergeChoiceText(const std::string &text);
    std::string GetMergeChoiceText() const;

    bool recursive = false;
    bool makeWritable = false;
    bool forceTransfer = false;
    int mergeChoice = kOverwrite;
    bool promptForEachFile = false;
    bool showOnlyWithShift = false;

protected:
    void DoDataExchange(DataExchange &exchange) override;
};
