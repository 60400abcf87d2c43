// The dialogs that change files and projects, with seeded data, for the gallery.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTreeWidget>

#include <memory>

#include "add_files_dlg.h"
#include "add_folder_dlg.h"
#include "check_in_dlg.h"
#include "gallery_shot.h"
#include "move_dlg.h"
#include "share_dlg.h"
#include "wire_message.h"

namespace {

struct IdleCheckInHost : CheckInDlgHost
{
    void CheckInSelection(CCheckInDlg &) override {}
    void BrowseOpenBugs() override {}
    void ShowDifferences() override {}
    void CheckInDialogClosed(CCheckInDlg &) override {}
};

struct IdleShareHost : ShareDlgHost
{
    void RequestProjectListing(const std::string &) override {}
    void SendShareRequest(std::unique_ptr<WireMessage>) override {}
    void ShareDialogClosed(CShareDlg &) override {}
};

const tvn::ProjectTree &SeededTree()
{
    static const tvn::ProjectTree tree = [] {
        tvn::ProjectTree made;
        tvn::ProjectTreeItem *root = made.SetRoot("$/");
        root->Node().listingLoaded = true;
        tvn::ProjectTreeItem *client = root->AddChild("客户端");
        for (const char *name : {"main.cpp", "main_frame.h", "README.txt", "布局.html"}) {
            auto entry = std::make_unique<tvn::FileEntry>();
            entry->name = name;
            client->Node().AddFile(std::move(entry));
        }
        client->Node().listingLoaded = true;
        client->AddChild("源代码")->AddChild("界面");
        root->AddChild("服务器");
        root->AddChild("文档");
        return made;
    }();
    return tree;
}

// A small working folder in the gallery's private home.
std::string SeededFolder()
{
    const QString folder = QDir::homePath() + "/work/客户端";
    QDir().mkpath(folder + "/源代码/界面");
    QDir().mkpath(folder + "/资源");
    for (const char *name : {"main.cpp", "main_frame.cpp", "main_frame.h", "设置.h", "notes.txt"}) {
        QFile file(folder + "/" + name);
        file.open(QIODevice::WriteOnly);
    }
    return folder.toStdString();
}

IdleCheckInHost checkInHost;
IdleShareHost shareHost;

const gallery::ShotRegistration shots[] = {
    {"dialog-137-check-in",
     [] {
         auto dialog = std::make_unique<CCheckInDlg>(
             checkInHost, CCheckInDlg::Inputs{.targetIsProject = true, .diffAllowed = true,
                                              .keepCheckedOut = true, .recurseProjects = true,
                                              .bugTracking = true});
         dialog->comment = "修正登录时的崩溃";
         dialog->bugIds = "12,34";
         return dialog;
     }},
    {"dialog-144-add-files",
     [] {
         auto dialog = std::make_unique<CAddFilesDlg>(CAddFilesDlg::Inputs{
             .workingFolder = SeededFolder(),
             .fileTypes = "Visual C++(*.cpp;*.c;*.hpp;*.h), 所有文件(*.*)",
             .projectFiles = {"main.cpp"}});
         dialog->show();
         dialog->findChild<QListWidget *>("1020")->item(0)->setSelected(true);
         dialog->findChild<QWidget *>("1022")->setEnabled(true);
         return dialog;
     }},
    {"dialog-156-share",
     [] {
         auto dialog = std::make_unique<CShareDlg>(
             shareHost, SeededTree(), CShareDlg::Inputs{.targetPath = "$/客户端/源代码", .extendedBuild = true});
         dialog->show();
         return dialog;
     }},
    {"dialog-162-add-folder",
     [] {
         auto dialog = std::make_unique<CAddFolderDlg>("/home/zhang/work/客户端");
         dialog->comment = "整个目录";
         dialog->recursive = true;
         return dialog;
     }},
    {"dialog-194-move", [] { return std::make_unique<CMoveDlg>(SeededTree(), "$/客户端/源代码/界面"); }},
};

}  // namespace
