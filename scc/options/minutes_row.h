#pragma once

class QCheckBox;
class QHBoxLayout;
class QWidget;

namespace scc_options {

// A periodic job's switch in one row with "每隔(&E)", its minutes edit and "分钟"; the three
// after the switch are enabled only while it is checked.
struct MinutesRow {
  int editId;
  int everyId;
  int minutesId;

  QHBoxLayout* Build(QWidget* page, QCheckBox* toggle) const;
  void Enable(QWidget* page, bool on) const;
};

}  // namespace scc_options
