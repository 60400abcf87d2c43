#pragma once

#include <optional>
#include <string>

#include "modified_file.h"

class QWidget;

// The modified-file dialog with `text`, preselecting `choice`; nothing when cancelled.
std::optional<tvn::ModifiedFileAnswer> AskModifiedFile(const std::string &text,
                                                       const std::string &choice, QWidget *parent);
