#include "deploy_dlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "prompt_texts.h"

CDeployDlg::CDeployDlg(const Inputs &inputs, QWidget *parent)
    : TvnDialog(kTemplateId, parent), targetFolder(inputs.targetFolder),
      m_itemName(inputs.itemName), m_scope(inputs.scope)
{
    setWindowTitle("部署 WEB 项目");
    auto *target = widgets::NewControl<QLineEdit>(this, kIdTarget);
    target->setReadOnly(true);
    target->setMinimumWidth(320);
    auto *form = new QFormLayout;
    form->addRow("到(&T):", target);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdMakeWritable, "使文件可写(&W)"));
    layout->addWidget(widgets::NewControl<QCheckBox>(this, kIdShiftOnly, kShiftOnlyText));
    layout->addWidget(NewOkCancel());
}

void CDeployDlg::OnInitDialog()
{
    const char *prefix = m_scope == Scope::Files ? "从项目中部署文件: " : "部署项目:";
    setWindowTitle(prefix + widgets::FromBytes(m_itemName));
}

void CDeployDlg::DoDataExchange(DataExchange &exchange)
{
    exchange.Text(kIdTarget, targetFolder);
    exchange.Check(kIdMakeWritable, makeWritable);
    exchange.Check(kIdShiftOnly, showOnlyWithShift);
}
