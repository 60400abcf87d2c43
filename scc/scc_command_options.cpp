// The advanced options of the environment's commands: the options sheet, and the bug update
// that the next check-in carries out.
#include <mutex>

#include "bug_dialogs.h"
#include "checkin_followups.h"
#include "platform/prompts.h"
#include "reply_lists_body.h"
#include "scc_app.h"
#include "scc_options_dlg.h"
#include "scc_provider.h"
#include "scc_session.h"
#include "scc_timer_wnd.h"
#include "update_bugs_dlg.h"
#include "wire_codes.h"
#include "wire_message.h"

namespace scc {

namespace {

using GlobalLock = std::unique_lock<std::recursive_timed_mutex>;

constexpr char kBugListError[] = "Error receiving bug list";

// Runs on the window thread, from the dialog's browse button; the environment's thread waits
// for the dialog without holding the lock.
std::optional<std::vector<tvn::BugRecord>> FetchMyOpenBugs(CSccApp& app) {
  GlobalLock lock(app.GlobalLock());
  CSccSession& session = app.Session();
  WireMessage request;
  request.code = wire::GetMyOpenBugs;
  std::unique_ptr<WireMessage> reply;
  if (!session.IsConnected() || !(reply = session.RoundTrip(std::make_unique<WireMessage>(request)))) {
    ui::CurrentPrompts().Message(kDisconnectedText, ui::MbOk | ui::MbIconError);
    return std::nullopt;
  }
  while (reply->code == wire::BugTrackingLoginRequired) {
    CBugTrackingLoginDlg login;
    if (ui::CurrentPrompts().RunModal(login) != ui::IdOk) return std::nullopt;
    // Each resend starts from the first request: only the account just entered goes with it.
    reply = session.RoundTrip(WithBugTrackingLogin(request, login.userName, login.password));
    if (!reply) {
      ui::CurrentPrompts().Message(kBugListError, ui::MbOk | ui::MbIconError);
      return std::nullopt;
    }
  }
  if (reply->code != wire::BugList) {
    ui::CurrentPrompts().Message(kBugListError, ui::MbOk | ui::MbIconError);
    return std::nullopt;
  }
  return tvn::ParseBugListBody(reply->Body());
}

void ShowOptionsSheet(CSccApp& app) {
  scc_options::SheetContext context;
  context.serverAllowsCompression = app.protocolAboveOne;
  context.restartTimers = [&app] {
    GlobalLock lock(app.GlobalLock());
    if (CSccTimerWnd* timers = app.Session().Timers()) timers->Start();
  };
  app.Ui().Run([&] {
    scc_options::COptionsDlg sheet(app, context);
    ui::CurrentPrompts().RunModal(sheet);
  });
}

void AskBugUpdate(CSccApp& app) {
  std::optional<BugUpdateRecord> record;
  app.Ui().Run([&] {
    CUpdateBugsDlg dialog([&app] { return FetchMyOpenBugs(app); });
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk || dialog.bugIds.empty()) return;
    record = BugUpdateRecord{dialog.bugIds, dialog.addCheckinComment ? "Bug Comment" : "",
                             dialog.resolve, {}};
  });
  if (!record) return;
  GlobalLock lock(app.GlobalLock());
  app.Session().PendingBugUpdate() = std::move(record);
}

}  // namespace

SccResult CommandOptions(CSccApp& app, SccLong command, bool shown) {
  switch (command) {
    case kCommandRemove:
      return shown ? kOk : kAdvancedOptions;
    case kCommandOptions:
      if (!shown) return kAdvancedOptions;
      ShowOptionsSheet(app);
      return kOk;
    case kCommandCheckin:
      if (!shown) return app.bugTracking ? kAdvancedOptions : kOk;
      AskBugUpdate(app);
      return kOk;
    default:
      return kOk;
  }
}

}  // namespace scc
