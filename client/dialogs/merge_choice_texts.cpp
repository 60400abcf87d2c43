#include "merge_choice_texts.h"

#include <QString>

bool SameMergeChoiceText(const std::string &text, const char *choice)
{
    return QString::fromStdString(text).compare(QString::fromUtf8(choice), Qt::CaseInsensitive) ==
           0;
}
