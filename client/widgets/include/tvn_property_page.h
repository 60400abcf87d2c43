#pragma once

#include <QString>
#include <QWidget>

#include "dialog_controls.h"
#include "dialog_data_host.h"

// One page of a property sheet. objectName is its template id; the tab shows its caption.
// Its members are loaded and its start-up code runs when the page is first shown; a page the
// user never opened keeps its members as they were and runs neither OK nor Cancel.
class TvnPropertyPage : public QWidget, public DialogDataHost
{
    Q_OBJECT

public:
    TvnPropertyPage(const char *templateId, const QString &caption, QWidget *parent = nullptr);

    const QString &Caption() const { return m_caption; }

    template <class Control>
    Control *GetControl(int id) const
    {
        return widgets::FindControl<Control>(*this, id);
    }

    // Run by the sheet on the pages that were shown, after every such page saved its members.
    virtual void OnOK() {}
    virtual void OnCancel() {}

signals:
    // The user changed something: the sheet enables Apply.
    void Modified();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_caption;
};
