#include "name_and_comment_layout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "dialog_controls.h"
#include "prompt_texts.h"

void LayOutNameAndComment(QWidget &dialog, NameField name, int commentId,
                          QDialogButtonBox *buttons)
{
    auto *form = new QFormLayout;
    form->addRow(name.label, widgets::NewControl<QLineEdit>(&dialog, name.id));
    auto *comment = widgets::NewControl<QPlainTextEdit>(&dialog, commentId);
    comment->setMinimumWidth(300);
    widgets::SetVisibleLines(comment, 5);
    form->addRow(kCommentLabel, comment);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
}
