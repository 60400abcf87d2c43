#pragma once

#include <QString>

#include "plxmgui.h"

namespace plxmgui {

// A field's text up to its NUL. A field without a NUL held a text longer than the field; it
// reads as empty here, and PathFits or TitleFits tells the caller to refuse it.
QString FieldText(const char16_t* field, int size);
QString PathOf(const PanelDescriptor& descriptor);
QString TitleOf(const PanelDescriptor& descriptor);
// Whether the path or the title ends within its field.
bool PathFits(const PanelDescriptor& descriptor);
bool TitleFits(const PanelDescriptor& descriptor);

// Writes the path into the descriptor; false, with the descriptor unchanged, when it does not
// fit its field.
bool SetPath(PanelDescriptor& descriptor, const QString& path);

// Shows the message for a path that does not fit its field.
void ShowPathTooLong();
// Shows the message for a title that does not fit its field.
void ShowTitleTooLong();

}  // namespace plxmgui
