#pragma once

#include <QString>

#include "plxmgui.h"

class QFileDialog;

namespace plxmgui {

// Object names of the choosers, for tests that fill them.
inline constexpr char kOpenFileDialogName[] = "PLXMGUI_OpenFile";
inline constexpr char kBrowseFolderDialogName[] = "PLXMGUI_BrowseFolder";
// The read-only check box of the open-file dialog.
inline constexpr char kReadOnlyCheckName[] = "1040";

// Each asks through the prompt seam for the path of one panel, titled with the panel's default
// title, and writes it into the descriptor. PLXMGUI_OK when chosen, PLXMGUI_CANCELLED when the
// chooser was cancelled, PLXMGUI_BAD_PATH (after a message) when the path does not fit the field.
// The file chooser takes only an existing file and carries a read-only check box preset from the
// descriptor, whose final state becomes its read-only byte.
int AskForFile(PanelDescriptor& descriptor, const QString& panelTitle);
// The folder chooser starts at the folder chosen last in this process, else the current one.
int AskForFolder(PanelDescriptor& descriptor, const QString& panelTitle);

}  // namespace plxmgui
