#include "scc_login_prompts.h"

#include "connect_dlg.h"
#include "login_dlg.h"
#include "platform/prompts.h"
#include "database_list_body.h"
#include "scc_app.h"

namespace scc {

std::optional<ChosenServer> AskConnectDialog(CSccApp& app) {
  std::optional<ChosenServer> chosen;
  app.Ui().Run([&] {
    CConnectDlg dialog({app.settings.connections, app.settings.lastServer, app.settings.autoConnect});
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk) return;
    chosen = ChosenServer{dialog.address, dialog.port, dialog.autoConnect};
  });
  return chosen;
}

std::optional<LoginAnswer> AskLoginDialog(CSccApp& app, const WireMessage& greeting,
                                          const LoginRequest& request) {
  const std::string* aliases = greeting.GetHeader("Database Aliases");
  const tvn::DatabaseList databases =
      tvn::ParseDatabaseList(greeting.Body(), aliases ? *aliases : std::string());
  std::optional<LoginAnswer> answer;
  app.Ui().Run([&] {
    CLoginDlg::Inputs inputs;
    inputs.databases = databases;
    inputs.serverText = request.title;
    inputs.rememberPassword = app.settings.rememberPassword;
    inputs.userName = request.userName;
    inputs.database = request.database;
    CLoginDlg dialog(std::move(inputs));
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk) return;
    LoginAnswer chosen{dialog.userName, dialog.password, request.database, dialog.rememberPassword};
    // Taken by position: two databases may be shown with the same text.
    if (dialog.databaseIndex >= 0 && dialog.databaseIndex < static_cast<int>(databases.size()))
      chosen.database = databases[static_cast<size_t>(dialog.databaseIndex)].first;
    answer = std::move(chosen);
  });
  return answer;
}

}  // namespace scc
