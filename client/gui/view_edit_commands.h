#pragma once

class MainFrameCore;

// View (a server copy in a temporary folder) and edit (check out, then the working copy) share
// one question: which of the two, and with which program. The answer holds for one command.
class ViewEditCommands
{
public:
    explicit ViewEditCommands(MainFrameCore &frame) : m_frame(frame) {}

    void OnViewFile();
    void OnEditFile();
    // Asks whether to view or edit the selected file, whatever "File Edit And View" says (the
    // double-click's question).
    void AskViewOrEdit();

private:
    enum class Question { AsSettingsSay, Always };
    void Run(int action, Question question);

    MainFrameCore &m_frame;
};
