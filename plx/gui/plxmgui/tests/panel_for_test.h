#pragma once

#include <QString>

#include <algorithm>

#include "plxmgui.h"

// A zeroed descriptor of one path, with its read-only byte.
inline PanelDescriptor PanelFor(const QString& path, unsigned char readOnly = 0) {
  PanelDescriptor panel{};
  panel.readOnly = readOnly;
  std::copy(path.utf16(), path.utf16() + path.size(), panel.path);
  return panel;
}
