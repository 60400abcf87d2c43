#include "tvn_property_sheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialog_controls.h"
#include "tvn_dialog.h"
#include "tvn_property_page.h"

TvnPropertySheet::TvnPropertySheet(const QString &caption, QWidget *parent)
    : QDialog(parent), m_tabs(new QTabWidget(this))
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(widgets::ControlName(TvnDialog::kIdOk));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(widgets::ControlName(TvnDialog::kIdCancel));
    m_apply = buttons->addButton(QStringLiteral("应用(&A)"), QDialogButtonBox::ApplyRole);
    m_apply->setObjectName(widgets::ControlName(kIdApply));
    m_apply->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &TvnPropertySheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TvnPropertySheet::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (Apply())
            m_apply->setEnabled(false);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void TvnPropertySheet::AddPage(TvnPropertyPage *page)
{
    m_pages.push_back(page);
    m_tabs->addTab(page, page->Caption());
    connect(page, &TvnPropertyPage::Modified, m_apply, [this] { m_apply->setEnabled(true); });
}

std::vector<TvnPropertyPage *> TvnPropertySheet::ShownPages() const
{
    std::vector<TvnPropertyPage *> shown;
    for (TvnPropertyPage *page : m_pages)
        if (page->WasInitialized())
            shown.push_back(page);
    return shown;
}

bool TvnPropertySheet::Apply()
{
    const std::vector<TvnPropertyPage *> shown = ShownPages();
    for (TvnPropertyPage *page : shown) {
        if (!page->SaveData()) {
            m_tabs->setCurrentWidget(page);
            return false;
        }
    }
    for (TvnPropertyPage *page : shown)
        page->OnOK();
    return true;
}

void TvnPropertySheet::accept()
{
    if (Apply())
        done(TvnDialog::kIdOk);
}

void TvnPropertySheet::reject()
{
    for (TvnPropertyPage *page : ShownPages())
        page->OnCancel();
    done(TvnDialog::kIdCancel);
}
