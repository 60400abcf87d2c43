#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scc_api.h"
#include "scc_context.h"

namespace scc {

class CSccApp;

// The work behind the exports that touch the session, with the environment's arguments already
// checked and copied: the exports themselves only guard pointers, counts and exceptions.

struct OpenProjectArgs {
  std::string user;  // in and out (at most 31 characters back)
  std::string projectName;
  std::string localPath;
  std::string auxPath;
  SccTextOutProc textOut = nullptr;
  SccLong flags = 0;
};
SccResult OpenProject(CSccApp& app, CSccContext& context, OpenProjectArgs& args);
SccResult CloseProject(CSccApp& app, CSccContext& context);

struct ProjPathArgs {
  std::string user;         // in and out
  std::string projectName;  // in and out
  std::string localPath;    // in and out
  std::string auxPath;      // in and out
  bool allowChangePath = false;
  bool isNew = false;       // in and out
};
SccResult GetProjPath(CSccApp& app, CSccContext& context, ProjPathArgs& args);

// Status bits per name.
SccResult QueryInfo(CSccApp& app, CSccContext& context, const std::vector<std::string>& names,
                    std::vector<SccLong>& status);

using PopulateCallback = std::function<void(bool add, SccLong status, const std::string& name)>;
SccResult PopulateList(CSccApp& app, CSccContext& context, const std::vector<std::string>& names,
                       const PopulateCallback& callback, std::vector<SccLong>& status,
                       SccLong options);

// Runs `attempt` under the global lock; while it finds the session disconnected (-8) and the
// user agrees to reconnect, reconnects and runs it again. The question is asked outside the
// lock, the reconnect inside it.
SccResult RunWithReconnect(CSccApp& app, CSccContext& context,
                           const std::function<SccResult()>& attempt);
// Asks whether to reconnect and does so: 1 when the command should be repeated.
int PromptReconnect(CSccApp& app, CSccContext& context);

// The advanced options of a command: with `shown` false, whether the command has any (1) or not
// (0); with it true, the options window of the command (the options sheet, the bug update of a
// check-in) has been shown.
SccResult CommandOptions(CSccApp& app, SccLong command, bool shown);

// Starts the graphical client from the plug-in's installation.
SccResult RunScc(CSccApp& app);

inline constexpr char kReconnectQuestion[] = "是否重新连接到服务器?";

}  // namespace scc
