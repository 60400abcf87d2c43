#include "view_edit_file_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/prompts.h"
#include "prompt_texts.h"

CViewEditFileDlg::CViewEditFileDlg(const Inputs &inputs, QWidget *parent)
    : TvnDialog(kTemplateId, parent),
      action(inputs.action == kCheckOutAndEdit ? kCheckOutAndEdit : kView),
      programChoice(inputs.useEditProgram ? kGivenProgram : kSystemDefault),
      programPath(inputs.editProgram)
{
    setWindowTitle("查看或编辑文件");
    auto *view = widgets::NewControl<QRadioButton>(this, kIdViewServerCopy, "查看这个文件的服务器副本");
    auto *edit = widgets::NewControl<QRadioButton>(this, kIdCheckOutAndEdit,
                                                   "签出这个文件，并在工作目录中编辑它(&C)");

    auto *programs = new QGroupBox("选择外部编辑程序:", this);
    auto *systemDefault = widgets::NewControl<QRadioButton>(programs, kIdSystemDefaultProgram,
                                                            "使用此文件类系统默认的程序(&D)");
    auto *given = widgets::NewControl<QRadioButton>(programs, kIdGivenProgram, "使用(&U):");
    auto *path = widgets::NewControl<QLineEdit>(programs, kIdProgramPath);
    path->setMinimumWidth(260);
    auto *browse = widgets::NewControl<QPushButton>(programs, kIdBrowse, "浏览(&B)...");
    auto *programLayout = new QGridLayout(programs);
    programLayout->addWidget(systemDefault, 0, 0, 1, 3);
    programLayout->addWidget(given, 1, 0);
    programLayout->addWidget(path, 1, 1);
    programLayout->addWidget(browse, 1, 2);
    connect(browse, &QPushButton::clicked, this, &CViewEditFileDlg::OnBrowse);
    connect(given, &QRadioButton::clicked, this, &CViewEditFileDlg::OnGivenProgramChosen);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(edit);
    layout->addWidget(programs);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdShiftOnly, kShiftOnlyText));
    layout->addWidget(NewOkCancel());
}

void CViewEditFileDlg::OnBrowse()
{
    ui::FileNameSpec spec;
    spec.mode = ui::FileNameSpec::Mode::Open;
    spec.initialPath = widgets::ToBytes(GetControl<QLineEdit>(kIdProgramPath)->text());
    spec.filter = kProgramFilter;
    spec.executableFilter = kExecutablesFilterEntry;
    const std::optional<std::string> chosen = ui::CurrentPrompts().FileName(spec);
    if (!chosen)
        return;
    GetControl<QRadioButton>(kIdGivenProgram)->setChecked(true);
    GetControl<QLineEdit>(kIdProgramPath)->setText(widgets::FromBytes(*chosen));
}

void CViewEditFileDlg::OnGivenProgramChosen()
{
    auto *path = GetControl<QLineEdit>(kIdProgramPath);
    path->setFocus();
    path->selectAll();
}

void CViewEditFileDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Radio({kIdViewServerCopy, kIdCheckOutAndEdit}, action);
    exchange.Radio({kIdSystemDefaultProgram, kIdGivenProgram}, programChoice);
    exchange.Text(kIdProgramPath, programPath);
    exchange.Check(kIdShiftOnly, showOnlyWithShift);
}
