#include "minutes_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "dialog_controls.h"

namespace scc_options {

QHBoxLayout* MinutesRow::Build(QWidget* page, QCheckBox* toggle) const {
  auto* every = widgets::NewControl<QLabel>(page, everyId, "每隔(&E)");
  auto* minutes = widgets::NewControl<QLineEdit>(page, editId);
  minutes->setMaximumWidth(60);
  every->setBuddy(minutes);
  auto* minutesLabel = widgets::NewControl<QLabel>(page, minutesId, "分钟");
  QObject::connect(toggle, &QCheckBox::toggled, page, [row = *this, page](bool on) { row.Enable(page, on); });
  auto* layout = new QHBoxLayout;
  layout->addWidget(toggle);
  layout->addWidget(every);
  layout->addWidget(minutes);
  layout->addWidget(minutesLabel);
  layout->addStretch();
  return layout;
}

void MinutesRow::Enable(QWidget* page, bool on) const {
  for (int id : {editId, everyId, minutesId}) widgets::FindControl<QWidget>(*page, id)->setEnabled(on);
}

}  // namespace scc_options
