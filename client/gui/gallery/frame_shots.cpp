// The main window with a seeded project tree and log, as a user sees it after logging in.
#include <memory>

#include "client_app.h"
#include "gallery_shot.h"
#include "main_frame.h"
#include "message_view.h"
#include "platform/app_data_folder.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "project_tree.h"

namespace {

// The window outlives the factory: the application object and its settings stay with it.
struct SeededClient
{
    platform::SettingsStore store;
    platform::ProtectedData protection{platform::ProductDataFolder() + "/keys"};
    CClientApp app{store, protection};
};

std::unique_ptr<QWidget> MainWindow()
{
    static SeededClient client;
    client.app.settings.LoadSettings();
    auto frame = std::make_unique<CMainFrame>(client.app);
    tvn::ProjectTree &tree = frame->Core().Tree();
    tvn::ProjectTreeItem *root = tree.SetRoot("$/");
    for (const char *name : {"网站", "Tools", "文档"}) {
        tvn::ProjectTreeItem *project = root->AddChild(name);
        project->AddChild("src");
        project->AddChild("tests");
    }
    frame->ProjectTreeChanged();
    frame->SelectProjectPath("$/Tools/src");
    frame->SetTitle("Telvane - 127.0.0.1:3124 -- alice, main");
    for (const char *line : {"正在连接到 127.0.0.1:3124...", "正在登录...", "登录成功",
                             "正在下载项目树，可能需要很长的过程，请等待..."})
        frame->AppendLogLine(line);
    frame->resize(1000, 680);
    return frame;
}

gallery::ShotRegistration mainWindow("tvn-main-window", MainWindow);

}  // namespace
