// The client's dialogs with seeded data, for the gallery.
#include <QDate>
#include <QLineEdit>

#include <memory>

#include "about_dlg.h"
#include "add_files_comment_dlg.h"
#include "change_password_dlg.h"
#include "check_out_dlg.h"
#include "command_options_dlg.h"
#include "connect_dlg.h"
#include "create_project_dlg.h"
#include "delete_dlg.h"
#include "deploy_dlg.h"
#include "gallery_shot.h"
#include "get_dlg.h"
#include "label_dlg.h"
#include "login_dlg.h"
#include "modified_file_dlg.h"
#include "optional_date_edit.h"
#include "project_history_options_dlg.h"
#include "rename_dlg.h"
#include "resolve_status_dlg.h"
#include "support_dlg.h"
#include "undo_check_out_dlg.h"
#include "view_edit_file_dlg.h"

namespace {

CServerEntry Server(const char *host, const char *port)
{
    CServerEntry entry;
    entry.SetHost(host);
    entry.SetPort(port);
    return entry;
}

const gallery::ShotRegistration shots[] = {
    {"dialog-130-connect",
     [] {
         static const ConnectionMap servers = {{"build.example", Server("build.example", "8080")},
                                               {"tvn.example", Server("tvn.example", "80")}};
         return std::make_unique<CConnectDlg>(CConnectDlg::Inputs{
             .connections = servers, .defaultAddress = "tvn.example", .autoConnect = true});
     }},
    {"dialog-131-login",
     [] {
         return std::make_unique<CLoginDlg>(CLoginDlg::Inputs{
             .databases = {{"main", "主数据库"}, {"archive", "归档"}},
             .serverText = "tvn.example:80",
             .userName = "zhang.wei",
             .password = "secret",
             .database = "archive"});
     }},
    {"dialog-145-add-files-comment",
     [] {
         auto dialog = std::make_unique<CAddFilesCommentDlg>();
         dialog->comment = "第一批源文件";
         dialog->showRecursive = true;
         return dialog;
     }},
    {"dialog-146-create-project",
     [] {
         auto dialog = std::make_unique<CCreateProjectDlg>();
         dialog->projectName = "新项目";
         return dialog;
     }},
    {"dialog-149-about", [] { return std::make_unique<CAboutDlg>(); }},
    {"dialog-151-label",
     [] {
         auto dialog = std::make_unique<CLabelDlg>();
         dialog->label = "release-4.1";
         dialog->comment = "发布版本";
         return dialog;
     }},
    {"dialog-152-delete",
     [] { return std::make_unique<CDeleteDlg>("$/客户端/源代码/main.cpp"); }},
    {"dialog-153-rename", [] { return std::make_unique<CRenameDlg>("main.cpp"); }},
    {"dialog-155-command-options",
     [] {
         return std::make_unique<CCommandOptionsDlg>(CCommandOptionsDlg::Inputs{
             .commandIndex = CCommandOptionsDlg::kCheckOut, .recurseProjects = true});
     }},
    {"dialog-163-project-history-options",
     [] {
         auto dialog = std::make_unique<CProjectHistoryOptionsDlg>();
         dialog->recursive = true;
         return dialog;
     }},
    {"dialog-164-support", [] { return std::make_unique<CSupportDlg>(); }},
    {"dialog-165-view-edit-file",
     [] {
         return std::make_unique<CViewEditFileDlg>(CViewEditFileDlg::Inputs{
             .action = CViewEditFileDlg::kCheckOutAndEdit,
             .editProgram = "/usr/bin/gedit",
             .useEditProgram = true});
     }},
    {"dialog-167-deploy",
     [] {
         return std::make_unique<CDeployDlg>(CDeployDlg::Inputs{
             .itemName = "$/网站", .targetFolder = "/srv/www/site"});
     }},
    {"dialog-175-change-password",
     [] { return std::make_unique<CChangePasswordDlg>("old"); }},
    {"dialog-177-check-out",
     [] {
         return std::make_unique<CCheckOutDlg>(
             CCheckOutDlg::Inputs{.itemName = "$/客户端", .kind = ItemKind::Project});
     }},
    {"dialog-178-get",
     [] {
         auto dialog = std::make_unique<CGetDlg>("$/客户端", ItemKind::Project);
         dialog->SetMergeChoiceText("尝试自动合并");
         dialog->recursive = true;
         return dialog;
     }},
    {"dialog-179-undo-check-out",
     [] {
         return std::make_unique<CUndoCheckOutDlg>(
             CUndoCheckOutDlg::Inputs{.itemName = "$/客户端", .kind = ItemKind::Project});
     }},
    {"dialog-189-modified-file",
     [] {
         return std::make_unique<CModifiedFileDlg>(
             "本地文件 /home/zhang/work/main.cpp 已被修改，而服务器上有更新的版本。", "覆盖");
     }},
    {"dialog-196-resolve-status", [] { return std::make_unique<CResolveStatusDlg>(); }},
};

}  // namespace
