// The library's only exports.
#include "plxmgui.h"
#include "plxmgui_interface.h"

extern "C" const PLXMGUI_InterfaceTable* PLXMGUI_GetInterface(void) {
  return plxmgui::AddInterfaceReference();
}

extern "C" void PLXMGUI_ReleaseInterface(const PLXMGUI_InterfaceTable* table) {
  plxmgui::ReleaseInterfaceReference(table);
}
