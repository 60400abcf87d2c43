#pragma once

#include "options_page.h"

class QLineEdit;

namespace client_options {

// Lets the user pick a program file for `edit`; true when one was chosen and written there.
// The plug-in's programs page browses the same way.
bool BrowseForProgram(QLineEdit &edit);

// The external programs: viewer and editor, file and folder comparison, merge.
class CProgramsTab : public COptionsPage
{
public:
    static constexpr char kTemplateId[] = "172";
    enum ControlId : int {
        kIdEditProgram = 1062,
        kIdBrowseEdit = 1011,
        kIdSystemDefault = 1205,
        kIdDiffProgram = 1061,
        kIdBrowseDiff = 1010,
        kIdProjectDiffProgram = 1088,
        kIdBrowseProjectDiff = 1087,
        kIdMergeProgram = 1089,
        kIdBrowseMerge = 1090,
    };

    explicit CProgramsTab(ClientSettings &settings, QWidget *parent = nullptr);

    void OnOK() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange &exchange) override;

private:
    void Browse(int editId);
    void EnableEditProgram(bool systemDefault);

    std::string m_editProgram;
    bool m_systemDefault;
    std::string m_diffProgram;
    std::string m_projectDiffProgram;
    std::string m_mergeProgram;
};

}  // namespace client_options
