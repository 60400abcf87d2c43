#pragma once

#include <QDialog>

namespace plxm {

// Dialog 3100: the program's name and its version (3203).
class AboutDialog : public QDialog {
 public:
  explicit AboutDialog(QWidget* parent);
};

}  // namespace plxm
