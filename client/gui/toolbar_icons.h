#pragma once

#include <QIcon>

#include "command_ids.h"

// The toolbar's pictures: our own drawings, made at start-up so that they scale with the
// screen and need no image files.
QIcon CommandIcon(CommandId id);
