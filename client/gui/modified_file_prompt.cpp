#include "modified_file_prompt.h"

#include "modified_file_dlg.h"
#include "platform/prompts.h"

std::optional<tvn::ModifiedFileAnswer> AskModifiedFile(const std::string &text,
                                                       const std::string &choice, QWidget *parent)
{
    CModifiedFileDlg dialog(text, choice, parent);
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return std::nullopt;
    tvn::ModifiedFileAnswer answer;
    answer.applyToAll = dialog.applyToAll;
    if (dialog.overwrite)
        answer.choice = tvn::modified_choice::kOverwrite;
    else if (dialog.tryAutoMerge)
        answer.choice = tvn::modified_choice::kAutoMerge;
    else
        answer.choice = tvn::modified_choice::kKeepMergeLater;
    return answer;
}
