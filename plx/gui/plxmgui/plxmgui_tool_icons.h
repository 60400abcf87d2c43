#pragma once

#include <QIcon>

#include "plxmgui_toolbar_sets.h"

namespace plxmgui {

// A toolbar image, 16 x 16: the platform style's for the standard images, our own drawing for
// the others.
QIcon ToolIcon(ToolImage image);

}  // namespace plxmgui
