#include "plxmgui_panel_descriptor.h"

#include <algorithm>

#include "platform/prompts.h"
#include "plxmgui_strings.h"

namespace plxmgui {

namespace {

bool Terminated(const char16_t* field, int size) { return std::find(field, field + size, u'\0') != field + size; }

}  // namespace

QString FieldText(const char16_t* field, int size) {
  if (!Terminated(field, size)) return QString();
  return QString::fromUtf16(field);
}

QString PathOf(const PanelDescriptor& descriptor) {
  return FieldText(descriptor.path, PLXMGUI_PATH_SIZE);
}

QString TitleOf(const PanelDescriptor& descriptor) {
  return FieldText(descriptor.title, PLXMGUI_TITLE_SIZE);
}

bool PathFits(const PanelDescriptor& descriptor) {
  return Terminated(descriptor.path, PLXMGUI_PATH_SIZE);
}

bool TitleFits(const PanelDescriptor& descriptor) {
  return Terminated(descriptor.title, PLXMGUI_TITLE_SIZE);
}

bool SetPath(PanelDescriptor& descriptor, const QString& path) {
  if (path.size() >= PLXMGUI_PATH_SIZE) return false;
  std::fill(std::begin(descriptor.path), std::end(descriptor.path), u'\0');
  std::copy(path.utf16(), path.utf16() + path.size(), descriptor.path);
  return true;
}

void ShowPathTooLong() {
  ui::CurrentPrompts().Message(kStrPathTooLong, ui::MbIconError, kStrErrorCaption);
}

void ShowTitleTooLong() {
  ui::CurrentPrompts().Message(kStrTitleTooLong, ui::MbIconError, kStrErrorCaption);
}

}  // namespace plxmgui
