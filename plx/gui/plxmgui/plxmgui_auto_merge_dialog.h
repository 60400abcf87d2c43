#pragma once

#include <QDialog>

#include "plxcore.h"

namespace plxmgui {

// Dialog 205: what an automatic merge applied from the left panel, from the right one and from
// both alike, and how many conflicts it left. The rows are controls 1000 to 1003.
class AutoMergeDialog : public QDialog {
 public:
  AutoMergeDialog(QWidget* parent, const plx_auto_merge_result_t& result);
};

}  // namespace plxmgui
