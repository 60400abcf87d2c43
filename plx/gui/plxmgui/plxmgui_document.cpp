#include "plxmgui_document.h"

#include "plxmgui_assert.h"

namespace plxmgui {

const PanelDescriptor& Document::Panel(int panel) const {
  static const PanelDescriptor empty{};
  return PLXMGUI_ASSERT(IsValidPanelNr(panel)) ? panels_[panel] : empty;
}

PanelDescriptor& Document::MutablePanel(int panel) {
  return panels_[PLXMGUI_ASSERT(IsValidPanelNr(panel)) ? panel : 0];
}

void Document::TakePanels(const PanelDescriptor* const* panels) {
  for (int panel = 0; panel < NrPanels(); ++panel) panels_[panel] = *panels[panel];
}

}  // namespace plxmgui
