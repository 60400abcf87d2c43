#pragma once

#include <memory>
#include <string>

class WireMessage;
class ClientSettings;

// The requests of the reading commands, built in one place for the commands and the dialogs.

// 105 for one server copy of a comparison, a view or a merge: "Project", "File", "Version" when
// given, then "Mod Time" and "Ignore-Remote-Dates" as the settings say.
std::unique_ptr<WireMessage> MakeCopyRequest(const ClientSettings &settings, const std::string &projectPath,
                                             const std::string &fileName, const std::string &version);

// 108: a file's history with actions and label comments.
std::unique_ptr<WireMessage> MakeFileHistoryRequest(const std::string &projectPath, const std::string &fileName);

