// The main window with a seeded project tree and log, as a user sees it after logging in.
#include <QDir>

#include <fstream>
#include <memory>

#include "client_app.h"
#include "gallery_shot.h"
#include "main_frame.h"
#include "message_view.h"
#include "platform/app_data_folder.h"
#include "platform/protected_data.h"
#include "platform/settings_store.h"
#include "local_time.h"
#include "platform/file_attributes.h"
#include "project_tree.h"

namespace {

// The window outlives the factory: the application object and its settings stay with it.
struct SeededClient
{
    platform::SettingsStore store;
    platform::ProtectedData protection{platform::ProductDataFolder() + "/keys"};
    CClientApp app{store, protection};
};

// Working copies in every state the list shows: current, old, changed, edited, missing.
void SeedFiles(tvn::ProjectTreeItem &project)
{
    const std::string folder = platform::ProductDataFolder() + "/gallery-work";
    QDir().mkpath(QString::fromStdString(folder));
    tvn::ProjectNode &node = project.Node();
    node.workingFolder = folder;
    node.listingLoaded = true;
    const struct {
        const char *name;
        int local, server;
        bool onDisk, touched;
        const char *user;
    } files[] = {
        {"main.cpp", 7, 7, true, false, ""},
        {"parser.cpp", 3, 5, true, false, ""},
        {"parser.h", 2, 3, true, true, ""},
        {"说明.txt", 4, 4, true, true, "alice"},
        {"build.sh", 1, 1, false, false, "bob"},
        {"logo.png", 2, 2, true, false, ""},
    };
    for (const auto &f : files) {
        tvn::FileEntry *entry = node.FindOrAddFile(f.name);
        entry->localVersion = f.local;
        entry->serverVersion = f.server;
        entry->serverDate = 1790000000 + f.server * 86400;
        entry->checkedOutBy = f.user;
        entry->checkedOutProject = *f.user ? "$/Tools/src" : "";
        const std::string path = folder + "/" + f.name;
        if (!f.onDisk)
            continue;
        std::ofstream(path) << f.name;
        platform::SetLastWriteTime(path, 1790000000 + f.local * 86400);
        entry->localTime = tvn::GetFileModTime(path);
        if (f.touched)
            platform::SetLastWriteTime(path, 1790000000 + f.local * 86400 + 3600);
    }
}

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
    SeedFiles(*tvn::FindChildItem(tvn::FindChildItem(root, "Tools"), "src"));
    // One project of each kind, so that the shot shows every picture of the tree.
    tvn::FindChildItem(root, "网站")->SetImage(tvn::project_image::kDeploy);
    tvn::FindChildItem(tvn::FindChildItem(root, "Tools"), "tests")->SetImage(tvn::project_image::kCloaked);
    tvn::FindChildItem(root, "文档")->SetImage(tvn::project_image::kCloakedDeploy);
    frame->Core().Session().userName = "alice";
    frame->ProjectTreeChanged();
    frame->SelectProjectPath("$/Tools/src");
    frame->SetProgress(0.4);
    frame->SetTitle("Telvane - 127.0.0.1:3124 -- alice, main");
    for (const char *line : {"正在连接到 127.0.0.1:3124...", "正在登录...", "登录成功",
                             "正在下载项目树，可能需要很长的过程，请等待..."})
        frame->AppendLogLine(line);
    frame->resize(1000, 680);
    return frame;
}

gallery::ShotRegistration mainWindow("tvn-main-window", MainWindow);

}  // namespace
