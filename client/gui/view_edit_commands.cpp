#include "view_edit_commands.h"

#include "client_app.h"
#include "frame_view.h"
#include "main_frame_core.h"
#include "platform/prompts.h"
#include "view_edit_file_dlg.h"

void ViewEditCommands::OnViewFile()
{
    Run(CViewEditFileDlg::kView, Question::AsSettingsSay);
}

void ViewEditCommands::OnEditFile()
{
    Run(CViewEditFileDlg::kCheckOutAndEdit, Question::AsSettingsSay);
}

void ViewEditCommands::AskViewOrEdit()
{
    Run(CViewEditFileDlg::kView, Question::Always);
}

void ViewEditCommands::Run(int action, Question question)
{
    const std::vector<std::string> files = m_frame.View().SelectedFileNames();
    if (files.empty())
        return;
    ClientSettings &settings = m_frame.App().settings;
    // "on" starts the configured program; off leaves the file to the desktop's default.
    bool useEditProgram = settings.useDefaultSystemApplicationForEdit;
    std::string program = settings.editProgram;
    if (question == Question::Always || settings.fileEditAndView || ui::CurrentPrompts().ShiftHeld()) {
        CViewEditFileDlg ask({action, program, useEditProgram}, m_frame.View().DialogParent());
        if (ui::CurrentPrompts().RunModal(ask) != ui::IdOk)
            return;
        action = ask.action;
        useEditProgram = ask.programChoice == CViewEditFileDlg::kGivenProgram;
        if (useEditProgram)
            program = ask.programPath;
        // The double-click asks by its own setting; only the commands' switch follows the box.
        if (question == Question::AsSettingsSay)
            settings.fileEditAndView = !ask.showOnlyWithShift;
    }
    const std::string chosen = useEditProgram ? program : std::string();
    if (action == CViewEditFileDlg::kCheckOutAndEdit)
        m_frame.Checkout().EditSelectedFile(chosen);
    else
        m_frame.ViewFile(m_frame.View().SelectedProjectPath(), files.front(), chosen);
}
