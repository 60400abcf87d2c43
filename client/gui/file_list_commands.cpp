#include "file_list_commands.h"

#include "client_app.h"
#include "file_list_body.h"
#include "file_requests.h"
#include "frame_view.h"
#include "main_frame_core.h"
#include "platform/prompts.h"
#include "project_tree_edits.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"
#include "working_folder_dlg.h"

void FileListCommands::RequestFileList(const std::string &project, bool withChecksum)
{
    if (!m_frame.Session().loggedIn)
        return;
    file_requests::FileListOptions options;
    if (withChecksum && m_frame.App().settings.useChecksums) {
        const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
        const std::string folder = tvn::GetWorkingFolder(item);
        options.withChecksum = item && tvn::IsUsableWorkingFolder(folder) &&
                               tvn::NeedsChecksum(item->Node(), folder);
    }
    m_frame.BeginOperation(true);
    if (!m_frame.SendRequest(file_requests::FileListRequest(m_frame.App(), project, options))) {
        m_frame.EndOperation(false, false);
        return;
    }
    m_frame.LogMessage("更新文件列表: " + project);
}

void FileListCommands::OnRefreshFileList()
{
    const std::string project = m_frame.View().SelectedProjectPath();
    if (!project.empty())
        RequestFileList(project, true);
}

void FileListCommands::OnRefreshTree()
{
    const std::string project = m_frame.View().SelectedProjectPath();
    if (!project.empty())
        RequestProjectTree(project);
}

void FileListCommands::RequestProjectTree(const std::string &project)
{
    m_frame.BeginOperation(true);
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetProjectTree;
    request->AddHeader(wire::hdr::Project, project);
    request->AddHeader(wire::hdr::ClientCookie, wire::cookie::UpdateProject);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
}

void FileListCommands::OnProjectSelected()
{
    const tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item) {
        m_frame.View().EmptyFileList();
        m_frame.View().SetWorkingFolderLabel(std::string());
        return;
    }
    const std::string project = tvn::GetTreeItemPath(item);
    if (item->Node().listingLoaded) {
        m_frame.ShowProjectFiles(project);
        return;
    }
    // Until the list arrives the rows of the project selected before must not stay on show.
    m_frame.View().EmptyFileList();
    m_frame.View().SetWorkingFolderLabel(tvn::GetWorkingFolder(item));
    // A selection made while a command runs is shown from the model; its list follows with the
    // next refresh rather than as part of another command's operation.
    if (m_frame.BusyLevel() == 0)
        RequestFileList(project, true);
}

void FileListCommands::OnSetWorkingFolder()
{
    EnsureWorkingFolder();
}

bool FileListCommands::EnsureWorkingFolder()
{
    const std::string project = m_frame.View().SelectedProjectPath();
    return !project.empty() && PromptWorkingFolder(project);
}

bool FileListCommands::PromptWorkingFolder(const std::string &project)
{
    tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
    if (!item)
        return false;
    CWorkingFolderDlg dialog(tvn::GetWorkingFolder(item), m_frame.View().DialogParent());
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return false;
    const bool reloaded = m_frame.BeginOperation(true);
    // A reload replaced the tree's items: look the project up again.
    if (reloaded)
        item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
    std::string folder = dialog.chosenFolder;
    // Paths built from a relative folder would depend on the client's current directory.
    if (!folder.empty() && !tvn::IsUsableWorkingFolder(folder)) {
        ui::CurrentPrompts().Message(folder + ": 无法创建目录.");
        m_frame.EndOperation(false, false);
        return false;
    }
    tvn::SetProjectWorkingFolder(item, folder);
    m_frame.ShowProjectFiles(project);
    m_frame.View().SetWorkingFolderLabel(tvn::GetWorkingFolder(item));
    m_frame.EndOperation(true, false);
    return true;
}
