// The retry loop of the file commands and starting the graphical client.
#include <mutex>

#include "platform/program_runner.h"
#include "platform/prompts.h"
#include "scc_app.h"
#include "scc_provider.h"
#include "scc_session.h"

namespace scc {

int PromptReconnect(CSccApp& app, CSccContext& context) {
  if (app.Ui().Message(kReconnectQuestion, ui::MbYesNo | ui::MbIconQuestion) != ui::IdYes)
    return 0;
  std::unique_lock<std::recursive_timed_mutex> lock(app.GlobalLock());
  CSccSession& session = app.Session();
  if (session.Connect(&context, false) == kOk) return 1;
  session.DropSocket();
  return 0;
}

SccResult RunWithReconnect(CSccApp& app, CSccContext& context,
                           const std::function<SccResult()>& attempt) {
  for (;;) {
    SccResult result;
    {
      std::unique_lock<std::recursive_timed_mutex> lock(app.GlobalLock());
      result = attempt();
    }
    if (result != kAccessFailure || PromptReconnect(app, context) != 1) return result;
  }
}

SccResult RunScc(CSccApp& app) {
  // Installed the usual way, the plug-in lives in <prefix>/lib and the client in <prefix>/bin;
  // the build tree has the same shape.
  const std::string module = CSccApp::ModulePath();
  const size_t slash = module.rfind('/');
  std::string error;
  if (slash != std::string::npos &&
      platform::StartDetached({module.substr(0, slash) + "/../bin/tvn"}, &error))
    return kOk;
  app.Ui().Message("无法执行Telvane", ui::MbOk | ui::MbIconError);
  return kNonSpecificError;
}

}  // namespace scc
