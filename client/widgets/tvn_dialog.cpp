#include "tvn_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>

TvnDialog::TvnDialog(const char *templateId, QWidget *parent)
    : QDialog(parent), DialogDataHost(static_cast<QWidget &>(*this))
{
    setObjectName(QString::fromLatin1(templateId));
    // Dialogs are sized by their layouts; the help button of the title bar has no use here.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Wide enough for a caption, however few controls a dialog has.
    setMinimumWidth(260);
}

void TvnDialog::OnOK()
{
    if (SaveData())
        done(kIdOk);
}

void TvnDialog::OnCancel() { done(kIdCancel); }

QDialogButtonBox *TvnDialog::NewOkCancel(const ButtonTexts &texts)
{
    QDialogButtonBox *box = NewOkOnly(texts.ok);
    QPushButton *cancel = box->addButton(texts.cancel, QDialogButtonBox::RejectRole);
    cancel->setObjectName(widgets::ControlName(kIdCancel));
    return box;
}

QDialogButtonBox *TvnDialog::NewOkOnly(const QString &text)
{
    auto *box = new QDialogButtonBox(this);
    QPushButton *ok = box->addButton(text, QDialogButtonBox::AcceptRole);
    ok->setObjectName(widgets::ControlName(kIdOk));
    ok->setDefault(true);
    connect(box, &QDialogButtonBox::accepted, this, &TvnDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &TvnDialog::reject);
    return box;
}

void TvnDialog::showEvent(QShowEvent *event)
{
    const bool firstShow = !WasInitialized();
    QDialog::showEvent(event);
    InitializeOnce();
    // Start-up code hides and fills controls; the first size follows what it left.
    if (firstShow)
        adjustSize();
}
