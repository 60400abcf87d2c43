#include "plxmgui_document.h"

#include "plxmgui_assert.h"

namespace plxmgui {

namespace {

constexpr int kCentrePanel = 1;
constexpr int kEnabled = 0;
constexpr int kDisabled = 1;

int EnabledWhen(bool condition) { return condition ? kEnabled : kDisabled; }

}  // namespace

Document::Document(DocumentKind kind) : kind_(kind) {}

const PanelDescriptor& Document::Panel(int panel) const {
  static const PanelDescriptor empty{};
  return PLXMGUI_ASSERT(IsValidPanelNr(panel)) ? panels_[panel] : empty;
}

void Document::Open(const PanelDescriptor* const* panels) {
  for (int panel = 0; panel < NrPanels(); ++panel) panels_[panel] = *panels[panel];
}

bool Document::IsReadOnly(int panel) const {
  if (!PLXMGUI_ASSERT(IsValidPanelNr(panel))) return true;
  if (kind_ == kDocFileMerge && panel == kCentrePanel && !mergeResultPath_.isEmpty()) return false;
  return panels_[panel].readOnly != 0;
}

int Document::QueryCommand(int command) const {
  switch (command) {
    case PLXMGUI_CMD_RELOAD:
    case PLXMGUI_CMD_OPTIONS:
      return kEnabled;
    case PLXMGUI_CMD_SELECT_ALL:
    case PLXMGUI_CMD_SAVE_AS:
      return EnabledWhen(IsFileDocument());
    case PLXMGUI_CMD_SAVE:
      // Until the panes exist the first panel is the current one.
      return EnabledWhen(IsFileDocument() && !IsReadOnly(0));
    case PLXMGUI_CMD_SAVE_ALL: {
      bool anyReadOnly = false;
      for (int panel = 0; panel < NrPanels(); ++panel) anyReadOnly |= IsReadOnly(panel);
      return EnabledWhen(IsFileDocument() && !anyReadOnly);
    }
    default:
      // Cut and paste never; copy, undo, redo, the searches and the automatic merge need the
      // comparison's panes.
      PLXMGUI_ASSERT(command >= PLXMGUI_CMD_CUT && command <= PLXMGUI_CMD_LAST);
      return kDisabled;
  }
}

}  // namespace plxmgui
