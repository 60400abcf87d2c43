#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

#include "dialog_controls.h"
#include "dialog_data_host.h"

class QPushButton;

// The base of the client's dialogs. objectName is the template id; OK and Cancel are the
// controls "1" and "2". OK saves the members (a failed check keeps the dialog open) and ends with
// result 1; Cancel, Escape and the title bar end with result 2.
class TvnDialog : public QDialog, public DialogDataHost
{
    Q_OBJECT

public:
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    explicit TvnDialog(const char *templateId, QWidget *parent = nullptr);

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

    template <class Control>
    Control *GetControl(int id) const
    {
        return widgets::FindControl<Control>(*this, id);
    }

protected:
    virtual void OnOK();
    virtual void OnCancel();

    struct ButtonTexts
    {
        QString ok = QStringLiteral("确定");
        QString cancel = QStringLiteral("取消");
    };
    // OK and Cancel in a button box; OK is the default button.
    QDialogButtonBox *NewOkCancel(const ButtonTexts &texts);
    QDialogButtonBox *NewOkCancel() { return NewOkCancel(ButtonTexts{}); }
    // A box with the OK button (control 1) alone, for dialogs that only inform.
    QDialogButtonBox *NewOkOnly(const QString &text);

    void showEvent(QShowEvent *event) override;
};
