#pragma once

class QDialogButtonBox;
class QWidget;

// The layout of the prompts that ask for a name and a comment: the name's edit, the comment's
// multi-line edit below it, then the dialog's buttons.
struct NameField
{
    const char *label;
    int id;
};
void LayOutNameAndComment(QWidget &dialog, NameField name, int commentId,
                          QDialogButtonBox *buttons);
