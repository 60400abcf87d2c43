#pragma once

#include <string>

#include "tvn_dialog.h"

// Whether to view the server's copy of a file or check it out and edit it, and with which
// program.
class CViewEditFileDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "165";
    enum ControlId : int {
        kIdViewServerCopy = 1057,
        kIdCheckOutAndEdit = 1074,
        kIdSystemDefaultProgram = 1082,
        kIdGivenProgram = 1083,
        kIdProgramPath = 1202,
        kIdBrowse = 1203,
        kIdShiftOnly = 1128,
    };
    enum Action : int { kView = 0, kCheckOutAndEdit = 1 };
    enum ProgramChoice : int { kSystemDefault = 0, kGivenProgram = 1 };

    struct Inputs
    {
        int action = kView;
        std::string editProgram;  // the "Edit Program" setting
        // The "Use Default System Application For Edit" setting: on starts the "Edit Program".
        bool useEditProgram = false;
    };

    explicit CViewEditFileDlg(const Inputs &inputs, QWidget *parent = nullptr);

    int action;
    int programChoice;
    std::string programPath;
    bool showOnlyWithShift = false;

protected:
    void DoDataExchange(DataExchange &exchange) override;

private:
    void OnBrowse();
    void OnGivenProgramChosen();
};

// The program chooser's filter: programs (files the user may run) or all files.
inline constexpr char kProgramFilter[] = "可执行文件 (*);;所有文件 (*)";
inline constexpr char kExecutablesFilterEntry[] = "可执行文件 (*)";
