#include "resolve_status_dlg.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

const char kResolveStatusExplanation[] =
    "“解析状态”仅在成功合并文件中的所有冲突更改后被选择。它将根据签出状态设置文件状态为“编辑”"
    "或“背弃”。“解析状态”不会运行图形界面合并工具，但可以使用“显示合并”菜单命令运行它。";

CResolveStatusDlg::CResolveStatusDlg(QWidget *parent) : TvnDialog(kTemplateId, parent)
{
    setWindowTitle("解析状态");
    auto *explanation = widgets::NewControl<QPlainTextEdit>(this, kIdExplanation);
    explanation->setReadOnly(true);
    explanation->setPlainText(kResolveStatusExplanation);
    explanation->setMinimumWidth(400);
    widgets::SetVisibleLines(explanation, 4);
    auto *dontShow = widgets::NewControl<QCheckBox>(this, kIdDontShowAgain, "以后不显示此消息(&D)");
    // Each click flips the flag; OK keeps what the clicks left.
    connect(dontShow, &QCheckBox::clicked, this, [this] { doNotShowAgain = !doNotShowAgain; });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(dontShow);
    layout->addWidget(NewOkOnly("确定"));
}
