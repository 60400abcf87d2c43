#include "modified_file_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "merge_choice_texts.h"

CModifiedFileDlg::CModifiedFileDlg(std::string fileText, const std::string &choiceText,
                                   QWidget *parent)
    : TvnDialog(kTemplateId, parent), m_fileText(std::move(fileText))
{
    if (SameMergeChoiceText(choiceText, kOverwriteChoiceText))
        overwrite = true;
    else if (SameMergeChoiceText(choiceText, kAutoMergeChoiceText))
        tryAutoMerge = true;
    else
        mergeLater = true;

    setWindowTitle("已修改的文件");
    auto *text = widgets::NewControl<QPlainTextEdit>(this, kIdFileText);
    text->setReadOnly(true);
    text->setMinimumWidth(380);
    widgets::SetVisibleLines(text, 4);
    auto *overwriteRadio = widgets::NewControl<QRadioButton>(this, kIdOverwrite, "改写");
    auto *laterRadio = widgets::NewControl<QRadioButton>(this, kIdMergeLater, "不覆盖，稍后合并");
    auto *mergeRadio = widgets::NewControl<QRadioButton>(this, kIdAutoMerge, "尝试自动合并");
    connect(overwriteRadio, &QRadioButton::clicked, this, [this] { Choose(&overwrite); });
    connect(laterRadio, &QRadioButton::clicked, this, [this] { Choose(&mergeLater); });
    connect(mergeRadio, &QRadioButton::clicked, this, [this] { Choose(&tryAutoMerge); });
    // The difference and merge views are not offered from this prompt.
    auto *showDiff = widgets::NewControl<QPushButton>(this, kIdShowDiff, "显示差异...");
    auto *showMerge = widgets::NewControl<QPushButton>(this, kIdShowMerge, "显示合并...");
    showDiff->hide();
    showMerge->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(overwriteRadio);
    layout->addWidget(laterRadio);
    layout->addWidget(mergeRadio);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdApplyToAll, "应用此选择到所有文件"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(showDiff);
    buttons->addWidget(showMerge);
    buttons->addWidget(NewOkCancel());
    layout->addLayout(buttons);
}

void CModifiedFileDlg::Choose(bool *choice)
{
    overwrite = false;
    mergeLater = false;
    tryAutoMerge = false;
    *choice = true;
}

void CModifiedFileDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdFileText, m_fileText);
    // The flags follow the clicks; loading shows them.
    if (!exchange.Saving()) {
        GetControl<QRadioButton>(kIdOverwrite)->setChecked(overwrite);
        GetControl<QRadioButton>(kIdMergeLater)->setChecked(mergeLater);
        GetControl<QRadioButton>(kIdAutoMerge)->setChecked(tryAutoMerge);
    }
    exchange.Check(kIdApplyToAll, applyToAll);
}
