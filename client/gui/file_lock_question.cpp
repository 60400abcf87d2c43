#include "file_lock_question.h"

#include "file_entry.h"
#include "platform/prompts.h"

bool ConfirmOtherLocation(const tvn::FileEntry &entry, const std::string &fileName,
                          const std::string &project, const char *action)
{
    std::string text = "这个文件, " + fileName + ", ";
    text += entry.checkedOutProject.empty() ? std::string("签出到不同的项目。")
                                            : "签出到项目 " + entry.checkedOutProject;
    text += std::string("\n\nProceed with ") + action + " from project " + project + " ?";
    return ui::CurrentPrompts().Message(text, ui::MbYesNo | ui::MbIconWarning) == ui::IdYes;
}
