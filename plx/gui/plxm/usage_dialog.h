#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QWidget;

namespace plxm {

// Dialog 3124: the usage text (3200) and, when there are any, the command line's messages with
// the arguments received (3202). OK and Cancel close it.
class UsageDialog : public QDialog {
 public:
  UsageDialog(QWidget* parent, const QString& messages, const QStringList& arguments);
};

// Shows the dialog through the prompt seam; without messages the messages control stays empty.
void ShowUsageDialog(QWidget* parent, const QString& messages, const QStringList& arguments);

// The text a Qt text control shows for a text with CR LF line ends.
QString ForDisplay(const QString& text);

}  // namespace plxm
