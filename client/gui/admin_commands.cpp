#include "admin_commands.h"

#include <optional>

#include "add_files_comment_dlg.h"
#include "add_files_dlg.h"
#include "add_folder_dlg.h"
#include "client_app.h"
#include "create_project_dlg.h"
#include "delete_dlg.h"
#include "deploy_dlg.h"
#include "frame_view.h"
#include "local_files.h"
#include "label_dlg.h"
#include "main_frame_core.h"
#include "move_dlg.h"
#include "platform/file_attributes.h"
#include "platform/folder_listing.h"
#include "platform/prompts.h"
#include "rename_dlg.h"
#include "tree_paths.h"
#include "upload_request.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

std::string LastComponent(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names between pairs of double quotes, as the delete prompt's item field holds them.
std::vector<std::string> QuotedNames(const std::string &text)
{
    std::vector<std::string> names;
    size_t open = text.find('"');
    while (open != std::string::npos) {
        const size_t close = text.find('"', open + 1);
        if (close == std::string::npos)
            break;
        names.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('"', close + 1);
    }
    return names;
}

}  // namespace

bool AdminCommands::ListFocused() const { return m_frame.GetFocusedPane() == FocusedPane::FileList; }

void AdminCommands::Send(std::unique_ptr<WireMessage> request, StateReload reload)
{
    m_frame.BeginOperation(reload == StateReload::Yes);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
}

std::unique_ptr<WireMessage> AdminCommands::NewItemRequest(int code, const std::string &project,
                                                           const std::string *file) const
{
    auto request = std::make_unique<WireMessage>();
    request->code = code;
    request->AddHeader(wire::hdr::Project, project);
    if (file)
        request->AddHeader(wire::hdr::File, *file);
    return request;
}

// ---- add ---------------------------------------------------------------------------------------

bool AdminCommands::SendAddFile(const std::string &localPath, const std::string &project,
                                const std::string &fileName, bool checkOutAfterAdding,
                                const std::string &comment)
{
    std::string error;
    auto request = StartUploadRequest(m_frame.App(), wire::AddFile, project, fileName, localPath, comment, &error);
    if (!request) {
        m_frame.LogMessage(error);
        return false;
    }
    request->AddHeader("Send-Checkout-Project", "");
    if (checkOutAfterAdding)
        request->AddHeader(wire::hdr::ClientCookie, wire::cookie::CheckoutFiles);
    Send(std::move(request), StateReload::Yes);
    return true;
}

void AdminCommands::SendCreateProject(const std::string &comment, const std::string &parent,
                                      const std::string &name)
{
    auto request = NewItemRequest(wire::CreateProject, tvn::JoinServerPath(parent, name), nullptr);
    const std::string log = tvn::RemoveLineFeeds(comment);
    if (!log.empty())
        request->AddHeader("Log", log);
    Send(std::move(request), StateReload::Yes);
}

void AdminCommands::AddFolder(const std::string &localFolder, const std::string &project,
                              const AddFolderOptions &options)
{
    const std::string folderProject = tvn::JoinServerPath(project, LastComponent(localFolder));
    // The project first: the server takes files only into a project that exists.
    SendCreateProject(options.comment, project, LastComponent(localFolder));
    const platform::FolderListing listing = platform::ListFolder(localFolder);
    for (const std::string &file : listing.files)
        SendAddFile(localFolder + "/" + file, folderProject, file, options.checkOutAfterAdding, options.comment);
    if (!options.recursive)
        return;
    for (const std::string &folder : listing.folders)
        AddFolder(localFolder + "/" + folder, folderProject, options);
}

void AdminCommands::OnAddFiles()
{
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item)
        return;
    const ClientSettings &settings = m_frame.App().settings;
    std::vector<std::string> projectFiles;
    for (const auto &entry : item->Node().files)
        projectFiles.push_back(entry->name);
    const CAddFilesDlg::Inputs inputs{.workingFolder = tvn::GetWorkingFolder(item),
                                      .fileTypes = settings.fileTypes,
                                      .projectFiles = std::move(projectFiles)};
    CAddFilesDlg dialog(inputs, m_frame.View().DialogParent());
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return;
    if (dialog.checkOutAfterAdding && !settings.dontReplaceLocalCopy && tvn::GetWorkingFolder(item).empty()) {
        ui::CurrentPrompts().Message("未设置工作目录，请设置");
        if (!m_frame.FileLists().EnsureWorkingFolder())
            return;
    }
    const std::string project = tvn::GetTreeItemPath(item);
    if (dialog.files.empty()) {
        const std::string name = LastComponent(dialog.folderPath);
        if (tvn::FindChildItem(item, name)) {
            ui::CurrentPrompts().Message(name + kAlreadyExistsSuffix);
            return;
        }
        AddFolder(dialog.folderPath, project,
                  {.comment = dialog.comment, .recursive = dialog.recursive,
                   .checkOutAfterAdding = dialog.checkOutAfterAdding});
        return;
    }
    for (const std::string &path : dialog.files)
        SendAddFile(path, project, LastComponent(path), dialog.checkOutAfterAdding, dialog.comment);
}

void AdminCommands::AddDroppedFiles(const std::string &localPath, const std::string &comment,
                                    const std::string &project)
{
    SendAddFile(localPath, project, LastComponent(localPath), false, comment);
}

void AdminCommands::AddDroppedFolder(const std::string &localFolder, const AddFolderOptions &options,
                                     const std::string &project)
{
    const std::string name = LastComponent(localFolder);
    if (tvn::FindChildItem(tvn::FindTreeItemByPath(m_frame.Tree(), project), name)) {
        ui::CurrentPrompts().Message(name + kAlreadyExistsSuffix);
        return;
    }
    AddFolder(localFolder, project, options);
}

void AdminCommands::OnDropFiles(const std::vector<std::string> &localPaths, const std::string &project)
{
    if (!tvn::FindTreeItemByPath(m_frame.Tree(), project))
        return;
    std::optional<AddFolderOptions> folderOptions;
    std::optional<std::string> filesComment;
    for (const std::string &path : localPaths) {
        if (platform::IsFolder(path)) {
            if (!folderOptions) {
                CAddFolderDlg prompt(path, m_frame.View().DialogParent());
                if (ui::CurrentPrompts().RunModal(prompt) != ui::IdOk)
                    return;
                folderOptions = AddFolderOptions{.comment = prompt.comment, .recursive = prompt.recursive};
            }
            AddDroppedFolder(path, *folderOptions, project);
        } else {
            if (!filesComment) {
                CAddFilesCommentDlg prompt(m_frame.View().DialogParent());
                if (ui::CurrentPrompts().RunModal(prompt) != ui::IdOk)
                    return;
                filesComment = prompt.comment;
            }
            AddDroppedFiles(path, *filesComment, project);
        }
    }
}

// ---- create, delete, rename, move, label -----------------------------------------------------

void AdminCommands::OnCreateProject()
{
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item)
        return;
    CCreateProjectDlg dialog(m_frame.View().DialogParent());
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return;
    if (tvn::FindChildItem(item, dialog.projectName)) {
        ui::CurrentPrompts().Message(dialog.projectName + kAlreadyExistsSuffix);
        return;
    }
    SendCreateProject(dialog.comment, tvn::GetTreeItemPath(item), dialog.projectName);
}

void AdminCommands::OnDelete()
{
    const std::string project = m_frame.View().SelectedProjectPath();
    if (project.empty())
        return;
    const bool list = ListFocused();
    std::string items;
    if (list) {
        for (const std::string &name : m_frame.View().SelectedFileNames())
            items += (items.empty() ? "\"" : " \"") + name + "\"";
        if (items.empty())
            return;
    }
    CDeleteDlg dialog(list ? items : project, m_frame.View().DialogParent());
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return;
    if (ui::CurrentPrompts().Message(dialog.permanent ? kDestroyQuestion : kDeleteQuestion,
                                     ui::MbYesNo | ui::MbIconQuestion) != ui::IdYes)
        return;
    const char *permanent = dialog.permanent ? "Yes" : "No";
    if (!list) {
        auto request = NewItemRequest(wire::Delete, project, nullptr);
        request->AddHeader("Permanent", permanent);
        Send(std::move(request), StateReload::Yes);
        return;
    }
    // The field as it stands after the prompt: the user may have taken names out of it.
    for (const std::string &name : QuotedNames(dialog.itemText)) {
        auto request = NewItemRequest(wire::Delete, project, &name);
        request->AddHeader("Permanent", permanent);
        Send(std::move(request), StateReload::Yes);
    }
}

void AdminCommands::OnRename()
{
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item)
        return;
    const std::string project = tvn::GetTreeItemPath(item);
    const bool list = ListFocused();
    std::string file;
    if (list) {
        const std::vector<std::string> names = m_frame.View().SelectedFileNames();
        if (names.size() != 1)
            return;
        file = names.front();
    } else if (!item->Parent()) {
        return;  // the root has no name to change
    }
    CRenameDlg dialog(list ? file : item->Text(), m_frame.View().DialogParent());
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return;
    auto request = NewItemRequest(wire::Rename, project, list ? &file : nullptr);
    request->AddHeader("Name", dialog.newName);
    Send(std::move(request), StateReload::Yes);
}

void AdminCommands::OnMove()
{
    const std::string project = m_frame.View().SelectedProjectPath();
    if (project.empty())
        return;
    const bool list = ListFocused();
    const std::vector<std::string> names = list ? m_frame.View().SelectedFileNames() : std::vector<std::string>();
    if (list && names.empty())
        return;
    CMoveDlg dialog(m_frame.Tree(), project, m_frame.View().DialogParent());
    if (list)
        dialog.SetTitleText(names.size() == 1 ? "Move " + names.front() : "Move Multiple");
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk || dialog.GetTargetProject().empty())
        return;
    if (!list) {
        auto request = NewItemRequest(wire::MoveProject, project, nullptr);
        request->AddHeader("MoveTo-Project", dialog.GetTargetProject());
        Send(std::move(request), StateReload::Yes);
        return;
    }
    for (const std::string &name : names) {
        auto request = NewItemRequest(wire::MoveFile, project, &name);
        request->AddHeader("MoveTo-Project", dialog.GetTargetProject());
        Send(std::move(request), StateReload::Yes);
    }
}

void AdminCommands::OnLabel()
{
    const std::string project = m_frame.View().SelectedProjectPath();
    if (project.empty())
        return;
    CLabelDlg dialog(m_frame.View().DialogParent());
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return;
    auto send = [&](const std::string *file) {
        auto request = NewItemRequest(wire::AddLabel, project, file);
        request->AddHeader("Label", dialog.label);
        const std::string log = tvn::RemoveLineFeeds(dialog.comment);
        if (!log.empty())
            request->AddHeader("Log", log);
        Send(std::move(request), StateReload::No);
    };
    if (!ListFocused()) {
        send(nullptr);
        return;
    }
    for (const std::string &name : m_frame.View().SelectedFileNames())
        send(&name);
}

// ---- share, branch, cloak, deploy -------------------------------------------------------------

void AdminCommands::OnShare()
{
    const std::string project = m_frame.View().SelectedProjectPath();
    if (project.empty() || m_shareDialog)
        return;
    if (tvn::GetWorkingFolder(m_frame.SelectedItem()).empty() && !m_frame.FileLists().EnsureWorkingFolder())
        return;
    m_shareDialog = new CShareDlg(*this, m_frame.Tree(),
                                  {.targetPath = project, .extendedBuild = m_frame.App().serverExtendedBuild},
                                  m_frame.View().DialogParent());
    m_shareDialog->show();
}

void AdminCommands::RequestProjectListing(const std::string &projectPath)
{
    m_frame.FileLists().RequestFileList(projectPath, false);
}

void AdminCommands::SendShareRequest(std::unique_ptr<WireMessage> request)
{
    Send(std::move(request), StateReload::Yes);
}

void AdminCommands::ShareDialogClosed(CShareDlg &dialog)
{
    if (m_shareDialog == &dialog)
        m_shareDialog = nullptr;
    m_frame.View().UpdateCommandStates();
}

void AdminCommands::SendBranchFile(const std::string &project, const std::string &fileName,
                                   const std::string &comment)
{
    auto request = NewItemRequest(wire::BranchFile, project, &fileName);
    request->AddHeader("Log", tvn::RemoveLineFeeds(comment));
    Send(std::move(request), StateReload::Yes);
    m_frame.LogMessage("分支文件: " + fileName);
}

void AdminCommands::RegisterListWorkers()
{
    m_frame.FileReplyHandler().SetFileListWorker(
        wire::cookie::BranchFiles,
        [this](const tvn::ProjectNode &node, const std::string &, const std::string &project) {
            BranchFiles(node, project);
        });
}

void AdminCommands::BranchFiles(const tvn::ProjectNode &node, const std::string &project)
{
    for (const auto &entry : node.files)
        SendBranchFile(project, entry->name, m_branchComment);
}

void AdminCommands::OnBranch()
{
    const std::string project = m_frame.View().SelectedProjectPath();
    if (project.empty())
        return;
    const bool list = ListFocused();
    CAddFilesCommentDlg prompt(m_frame.View().DialogParent());
    prompt.captionText = list ? "Branch Comment" : "Branch Project " + project;
    if (ui::CurrentPrompts().RunModal(prompt) != ui::IdOk)
        return;
    if (list) {
        for (const std::string &name : m_frame.View().SelectedFileNames())
            SendBranchFile(project, name, prompt.comment);
        return;
    }
    m_branchComment = prompt.comment;
    m_frame.Get().RequestProjectWalk(m_frame.SelectedItem(), wire::cookie::BranchFiles,
                                     {.withSiblings = false, .recurse = true});
}

void AdminCommands::OnCloak()
{
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item)
        return;
    tvn::ProjectNode &node = item->Node();
    node.cloaked = !node.cloaked;
    item->SetImage(tvn::project_image::For(node.cloaked, node.deploy));
    m_frame.View().ProjectTreeChanged();
    // Saved at once: a cloak sends nothing, so no reply would ever save it.
    m_frame.BeginOperation(true);
    m_frame.EndOperation(true, true);
}

void AdminCommands::OnWebDeploy()
{
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item)
        return;
    const std::string project = tvn::GetTreeItemPath(item);
    const bool list = ListFocused();
    const std::vector<std::string> names = list ? m_frame.View().SelectedFileNames() : std::vector<std::string>();
    if (list && names.empty())
        return;
    ClientSettings &settings = m_frame.App().settings;
    bool readOnly = false;
    if (settings.projectDeploy || ui::CurrentPrompts().ShiftHeld()) {
        CDeployDlg dialog({.itemName = list ? (names.size() == 1 ? names.front() : "Multiple") : project,
                           .targetFolder = item->Node().deployFolder,
                           .scope = list ? CDeployDlg::Scope::Files : CDeployDlg::Scope::Project},
                          m_frame.View().DialogParent());
        if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
            return;
        settings.projectDeploy = !dialog.showOnlyWithShift;
        readOnly = !dialog.makeWritable;
    }
    auto send = [&](const std::string *file) {
        auto request = NewItemRequest(wire::WebDeploy, project, file);
        if (readOnly)
            request->AddHeader("Read-only", "Yes");
        Send(std::move(request), StateReload::No);
    };
    if (!list) {
        send(nullptr);
        return;
    }
    for (const std::string &name : names)
        send(&name);
}
