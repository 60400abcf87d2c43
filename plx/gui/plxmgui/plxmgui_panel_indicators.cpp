#include "plxmgui_panel_indicators.h"

#include "platform/prompts.h"
#include "plxmgui_commands.h"
#include "plxmgui_strings.h"

namespace plxmgui {

namespace {

constexpr int kFirstIndicatorsId = 112;

}  // namespace

PanelIndicators::PanelIndicators(QWidget* parent, int panel)
    : ToolBar(parent, kFirstIndicatorsId + panel, {}) {
  onCommand = &PanelIndicators::Explain;
}

bool PanelIndicators::Show(bool modified, bool readOnly) {
  const int before = Width();
  Toggle(kCmdModifiedIndicator, ToolImage::kModified, modified);
  Toggle(kCmdReadOnlyIndicator, ToolImage::kReadOnly, readOnly);
  return Width() != before;
}

void PanelIndicators::Toggle(int command, ToolImage image, bool on) {
  if (on)
    AddButton({command, image, ToolStyle::kButton, true});
  else
    RemoveButton(command);
}

void PanelIndicators::Explain(int command) {
  const char* text = command == kCmdReadOnlyIndicator ? kStrFileReadOnly : kStrFileModified;
  ui::CurrentPrompts().Message(text, ui::MbIconError, kStrNoticeCaption);
}

}  // namespace plxmgui
