#pragma once

#include "plxmgui.h"

namespace plxmgui {

// The table behind the exports. The first reference loads the settings, builds the colour
// slots, starts the engine and gives it the encoding list; the last release stops the engine and
// saves the settings.
const PLXMGUI_InterfaceTable* AddInterfaceReference();
void ReleaseInterfaceReference(const PLXMGUI_InterfaceTable* table);

}  // namespace plxmgui
