#pragma once

#include "plxmgui_toolbar.h"

namespace plxmgui {

// The small bar at the right of a panel's heading: a button while the panel's document is
// modified and one while the panel is read-only, each saying so when clicked.
class PanelIndicators : public ToolBar {
 public:
  PanelIndicators(QWidget* parent, int panel);

  // Adds or removes the "modified" button, then the "read-only" one; true when the bar's
  // width changed, so that the view lays itself out again.
  bool Show(bool modified, bool readOnly);

 private:
  void Toggle(int command, ToolImage image, bool on);
  static void Explain(int command);
};

}  // namespace plxmgui
