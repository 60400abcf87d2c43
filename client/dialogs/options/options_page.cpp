#include "options_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "dialog_controls.h"

namespace client_options {

COptionsPage::COptionsPage(const char *templateId, const QString &caption, ClientSettings &settings,
                           QWidget *parent)
    : TvnPropertyPage(templateId, caption, parent), m_settings(settings)
{
}

void COptionsPage::WatchForChanges()
{
    for (QCheckBox *check : findChildren<QCheckBox *>())
        connect(check, &QCheckBox::clicked, this, &TvnPropertyPage::Modified);
    for (QComboBox *combo : findChildren<QComboBox *>()) {
        connect(combo, &QComboBox::activated, this, &TvnPropertyPage::Modified);
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, &TvnPropertyPage::Modified);
    }
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, &TvnPropertyPage::Modified);
}

QComboBox *COptionsPage::NewList(int id, std::initializer_list<const char *> items)
{
    auto *list = widgets::NewControl<QComboBox>(this, id);
    for (const char *item : items)
        list->addItem(QString::fromUtf8(item));
    return list;
}

int FirstItemBeginningWith(std::initializer_list<const char *> items, const std::string &text)
{
    int index = 0;
    for (const char *item : items) {
        if (std::string_view(item).starts_with(text))
            return index;
        ++index;
    }
    return -1;
}

}  // namespace client_options
