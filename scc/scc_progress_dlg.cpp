#include "scc_progress_dlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "dialog_controls.h"
#include "scc_app.h"

namespace scc {

CSccProgressDlg::CSccProgressDlg(const std::string& text, QWidget* parent)
    : TvnDialog(kTemplateId, parent) {
  // A pop-up without caption or frame: nothing to move, close or answer.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setModal(false);
  auto* label = widgets::NewControl<QLabel>(this, kIdText);
  label->setText(QString::fromStdString(text));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
}

ScopedProgressBox::ScopedProgressBox(CSccApp& app, const std::string& text) : app_(app) {
  if (app_.outputStatusMessages != kStatusInPopups) return;
  app_.Ui().Run([&] {
    box_ = new CSccProgressDlg(text);
    box_->show();
  });
}

ScopedProgressBox::~ScopedProgressBox() {
  if (!box_) return;
  app_.Ui().Run([&] { delete box_; });
}

}  // namespace scc
