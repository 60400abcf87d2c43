#pragma once

#include <string>

#include "tvn_dialog.h"

// Asked when a fetched file's local copy was modified: overwrite it, leave it to merge later, or
// try the automatic merge, for this file or for all that follow.
class CModifiedFileDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "189";
    enum ControlId : int {
        kIdFileText = 1169,
        kIdOverwrite = 1170,
        kIdMergeLater = 1171,
        kIdAutoMerge = 1172,
        kIdApplyToAll = 1050,
        kIdShowDiff = 1167,
        kIdShowMerge = 1168,
    };

    // `choiceText` is the "Handle Modified Local Files" setting: it preselects the choice.
    CModifiedFileDlg(std::string fileText, const std::string &choiceText,
                     QWidget *parent = nullptr);

    // Exactly one is set.
    bool overwrite = false;
    bool mergeLater = false;
    bool tryAutoMerge = false;
    bool applyToAll = false;

protected:
    void DoDataExchange(DataExchange &exchange) override;

private:
    void Choose(bool *choice);

    std::string m_fileText;
};
