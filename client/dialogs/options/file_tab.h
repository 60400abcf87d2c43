#pragma once

#include "options_page.h"
#include "switch_controls.h"

namespace client_options {

// Check-out and check-in habits, file times, line ends and what to do with modified copies.
class CFileTab : public COptionsPage
{
public:
    static constexpr char kTemplateId[] = "161";
    enum ControlId : int {
        kIdKeepCheckedOut = 1051,
        kIdRemoveAfterCheckIn = 1056,
        kIdDontReplaceLocalCopy = 1050,
        kIdDontReplaceDuringUndo = 1052,
        kIdMakeReadOnly = 1080,
        kIdUseChecksums = 1101,
        kIdSetTime = 1059,
        kIdEndOfLine = 1079,
        kIdModifiedFiles = 1165,
        kIdPromptForModified = 1173,
        kIdIgnoreEdited = 1228,
    };

    explicit CFileTab(ClientSettings &settings, QWidget *parent = nullptr);

    void OnOK() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    SwitchValues m_switches;
    int m_setTimeIndex;
    std::string m_endOfLine;
    int m_modifiedIndex;
};

}  // namespace client_options
