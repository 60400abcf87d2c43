#include "command_options_dlg.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "prompt_texts.h"

namespace {

const char *CaptionFor(int commandIndex)
{
    switch (commandIndex) {
    case CCommandOptionsDlg::kCheckOut: return "Check Out";
    case CCommandOptionsDlg::kUndoCheckOut: return "Undo Check Out";
    case CCommandOptionsDlg::kGetLatestVersion: return "Get Latest Version";
    case CCommandOptionsDlg::kGetProjectByLabel: return "Get Project By Label";
    case CCommandOptionsDlg::kProjectDiff: return "Project Diff";
    default: return "";
    }
}

}  // namespace

CCommandOptionsDlg::CCommandOptionsDlg(const Inputs &inputs, QWidget *parent)
    : TvnDialog(kTemplateId, parent), recursive(inputs.recurseProjects),
      m_commandIndex(inputs.commandIndex)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdRecursive, kRecursiveText));
    layout->addWidget(
        widgets::NewControl<QCheckBox>(this, kIdDontOverwriteLocal, "不覆盖本地文件(&D)"));
    layout->addStretch();
    layout->addWidget(NewOkCancel());
}

void CCommandOptionsDlg::OnInitDialog()
{
    setWindowTitle(CaptionFor(m_commandIndex));
    GetControl<QCheckBox>(kIdDontOverwriteLocal)->setVisible(m_commandIndex == kCheckOut);
}

void CCommandOptionsDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Check(kIdRecursive, recursive);
    exchange.Check(kIdDontOverwriteLocal, dontOverwriteLocalFiles);
}
