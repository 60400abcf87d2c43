#include "get_dlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "merge_choice_texts.h"
#include "prompt_texts.h"

CGetDlg::CGetDlg(std::string itemName, ItemKind kind, QWidget *parent)
    : TvnDialog(kTemplateId, parent)
{
    setWindowTitle(widgets::FromBytes(itemName));
    auto *recursiveCheck = widgets::NewControl<QCheckBox>(this, kIdRecursive, kRecursiveText);
    auto *forceCheck =
        widgets::NewControl<QCheckBox>(this, kIdForceTransfer, "强制文件传输(&F)");
    // Recursing means something for a project only; forcing the transfer is offered for files.
    recursiveCheck->setVisible(kind == ItemKind::Project);
    forceCheck->setVisible(kind == ItemKind::File);

    auto *conflicts = new QGroupBox("处理本地修改拷贝冲突", this);
    auto *conflictLayout = new QVBoxLayout(conflicts);
    conflictLayout->addWidget(widgets::NewControl<QRadioButton>(conflicts, kIdOverwrite, "改写"));
    conflictLayout->addWidget(
        widgets::NewControl<QRadioButton>(conflicts, kIdMergeLater, "不覆盖，稍后合并(&N)"));
    conflictLayout->addWidget(
        widgets::NewControl<QRadioButton>(conflicts, kIdAutoMerge, "尝试自动合并"));
    conflictLayout->addWidget(
        widgets::NewControl<QCheckBox>(conflicts, kIdPromptEachFile, "每个文件都提示"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(recursiveCheck);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdMakeWritable, "置为可写(&W)"));
    layout->addWidget(forceCheck);
    layout->addWidget(conflicts);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdShiftOnly, kShiftOnlyText));
    layout->addWidget(NewOkCancel());
}

void CGetDlg::SetMergeChoiceText(const std::string &text)
{
    if (SameMergeChoiceText(text, kOverwriteChoiceText))
        mergeChoice = kOverwrite;
    else if (SameMergeChoiceText(text, kMergeLaterChoiceText))
        mergeChoice = kMergeLater;
    else
        mergeChoice = kTryAutoMerge;
}

std::string CGetDlg::GetMergeChoiceText() const
{
    switch (mergeChoice) {
    case kOverwrite: return kOverwriteChoiceText;
    case kMergeLater: return kMergeLaterChoiceText;
    default: return kAutoMergeChoiceText;
    }
}

void CGetDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Check(kIdRecursive, recursive);
    exchange.Check(kIdMakeWritable, makeWritable);
    exchange.Check(kIdForceTransfer, forceTransfer);
    exchange.Radio({kIdOverwrite, kIdMergeLater, kIdAutoMerge}, mergeChoice);
    exchange.Check(kIdPromptEachFile, promptForEachFile);
    exchange.Check(kIdShiftOnly, showOnlyWithShift);
}
