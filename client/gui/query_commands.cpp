#include "query_commands.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include "client_app.h"
#include "command_options_dlg.h"
#include "file_requests.h"
#include "frame_view.h"
#include "main_frame_core.h"
#include "merge_copies.h"
#include "platform/default_program.h"
#include "platform/file_attributes.h"
#include "platform/private_temp_folder.h"
#include "platform/prompts.h"
#include "project_history_options_dlg.h"
#include "resolve_status_dlg.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

constexpr char kModificationTime[] = "Modification";
constexpr char kYes[] = "yes";

void Box(const std::string &text, unsigned icon)
{
    ui::CurrentPrompts().Message(text, ui::MbOk | icon);
}

void AddIgnoreRemoteDates(const ClientSettings &settings, WireMessage &request)
{
    if (!settings.viewRemoteColumn)
        request.AddHeader("Ignore-Remote-Dates", kYes);
}

}  // namespace

std::unique_ptr<WireMessage> MakeCopyRequest(const ClientSettings &settings, const std::string &projectPath,
                                             const std::string &fileName, const std::string &version)
{
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetFile;
    request->AddHeader(wire::hdr::Project, projectPath);
    request->AddHeader(wire::hdr::File, fileName);
    if (!version.empty())
        request->AddHeader("Version", version);
    if (settings.setTimeLocalFiles == kModificationTime)
        request->AddHeader("Mod Time", kYes);
    AddIgnoreRemoteDates(settings, *request);
    return request;
}

std::unique_ptr<WireMessage> MakeFileHistoryRequest(const std::string &projectPath, const std::string &fileName)
{
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetFileHistory;
    request->AddHeader(wire::hdr::Project, projectPath);
    request->AddHeader(wire::hdr::File, fileName);
    request->AddHeader("Send-Action", kYes);
    request->AddHeader("Send Label Comment", kYes);
    return request;
}

std::string MainFrameCore::WorkingFolderOf(const std::string &projectPath) const
{
    return tvn::GetWorkingFolderOfPath(m_tree, projectPath);
}

void MainFrameCore::RequestFileHistory(const std::string &projectPath, const std::string &fileName)
{
    BeginOperation(false);
    if (!SendRequest(MakeFileHistoryRequest(projectPath, fileName)))
        EndOperation(false, false);
}

void MainFrameCore::OnShowHistory()
{
    const std::string project = m_view.SelectedProjectPath();
    if (m_focusedPane == FocusedPane::FileList) {
        const std::vector<std::string> files = m_view.SelectedFileNames();
        if (!files.empty())
            RequestFileHistory(project, files.front());
        return;
    }
    CProjectHistoryOptionsDlg options(m_view.DialogParent());
    if (ui::CurrentPrompts().RunModal(options) != ui::IdOk)
        return;
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetProjectHistory;
    request->AddHeader(wire::hdr::Project, project);
    request->AddHeader("Send-Action", kYes);
    request->AddHeader("Send Label Comment", kYes);
    if (options.recursive)
        request->AddHeader("Recursive", kYes);
    if (!options.includeFileHistory)
        request->AddHeader("Ignore-Files", kYes);
    if (!options.fromDate.empty())
        request->AddHeader("From-Date", options.fromDate);
    if (!options.toDate.empty())
        request->AddHeader("To-Date", options.toDate);
    BeginOperation(false);
    if (!SendRequest(std::move(request)))
        EndOperation(false, false);
}

void MainFrameCore::RequestDiffVersions(DiffJob job, const std::string &projectPath, const std::string &fileName)
{
    const std::pair<bool, const std::string *> sides[] = {{job.firstReady, &job.firstVersion},
                                                           {job.secondReady, &job.secondVersion}};
    std::vector<std::unique_ptr<WireMessage>> requests;
    for (const auto &[ready, version] : sides)
        if (!ready)
            requests.push_back(MakeCopyRequest(m_app.settings, projectPath, fileName, *version));
    m_jobs.diff = std::move(job);
    for (auto &request : requests) {
        BeginOperation(false);
        if (!SendRequest(std::move(request)))
            EndOperation(false, false);
    }
}

void MainFrameCore::PrepareDiffCopies(const std::string &projectPath, const std::string &fileName)
{
    const std::string workingFolder = WorkingFolderOf(projectPath);
    const std::string workingFile = workingFolder + "/" + fileName;
    if (!platform::CanOpenForReading(workingFile)) {
        Box("无法打开文件: " + workingFile, ui::MbIconError);
        return;
    }
    const std::string folder = MakeTimedTempFolder("%j%H%M%S");
    if (folder.empty()) {
        Box("无法为差异比较创建临时文件", ui::MbIconError);
        return;
    }
    DiffJob job;
    job.firstFolder = folder;
    job.firstFile = workingFile;
    job.firstReady = true;
    job.secondFile = folder + fileName;
    job.program = m_app.settings.diffProgram;
    RequestDiffVersions(std::move(job), projectPath, fileName);
}

void MainFrameCore::OnShowDifferences()
{
    ResetOperationAnswers();
    const std::string project = m_view.SelectedProjectPath();
    if (m_focusedPane == FocusedPane::FileList) {
        const std::vector<std::string> files = m_view.SelectedFileNames();
        if (files.empty())
            return;
        if (WorkingFolderOf(project).empty()) {
            Box("没有设置工作目录", ui::MbIconWarning);
            return;
        }
        PrepareDiffCopies(project, files.front());
        return;
    }
    if (m_app.settings.projectDiffProgram.empty()) {
        Box("在选项对话框中还没有设置项目差异比较程序", ui::MbIconWarning);
        return;
    }
    tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_tree, project);
    if (!item)
        return;
    CCommandOptionsDlg options({.commandIndex = CCommandOptionsDlg::kProjectDiff,
                                .recurseProjects = m_app.settings.recurseProjects},
                               m_view.DialogParent());
    if (ui::CurrentPrompts().RunModal(options) != ui::IdOk)
        return;
    const std::string serverSide = MakeTimedTempFolder("远程%H%M%S");
    const std::string localSide = serverSide.empty() ? std::string() : MakeTimedTempFolder("本地%S%H%M");
    if (localSide.empty()) {
        platform::RemovePrivateTempFolder(serverSide);
        Box("无法为差异比较创建临时文件", ui::MbIconError);
        return;
    }
    // A comparison still waiting gives way, its copies with it.
    m_jobs.DropDiff();
    DiffJob job;
    job.firstFolder = serverSide;
    job.secondFolder = localSide;
    job.folderCompare = true;
    job.rootProject = project;
    job.recursive = options.recursive;
    job.program = m_app.settings.projectDiffProgram;
    m_jobs.diff = std::move(job);

    // Each list comes back to CompareProjectFolder; the program starts once the last copy is in.
    BeginOperation(true);
    LogMessage("更新文件列表: " + project);
    if (!SendRequest(file_requests::FileListRequest(m_app, project, {.cookie = wire::cookie::ProjectDiff}))) {
        // No reply will come to settle it: left pending, it would take the files of the next get.
        m_jobs.DropDiff();
        EndOperation(false, false);
        return;
    }
    if (options.recursive && !item->Children().empty())
        m_get.RequestProjectWalk(item->Children().front().get(), wire::cookie::ProjectDiff,
                                 {.withSiblings = true, .recurse = true});
}

void MainFrameCore::CompareProjectFolder(const tvn::ProjectNode &node, const std::string &workingFolder,
                                         const std::string &projectPath)
{
    if (!m_jobs.diff || !m_jobs.diff->folderCompare)
        return;
    CopyLocalSide(*m_jobs.diff, projectPath, workingFolder);
    for (const auto &entry : node.files) {
        BeginOperation(false);
        if (!SendRequest(file_requests::GetFileRequest(m_app, projectPath, entry->name, entry->pinStatus)))
            EndOperation(false, false);
    }
}

void MainFrameCore::StartGuiMerge(const std::string &projectPath, const std::string &fileName)
{
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_tree, projectPath);
    const tvn::FileEntry *entry = item ? item->Node().FindFile(fileName) : nullptr;
    if (!entry)
        return;
    const std::string folder = MakeTimedTempFolder("%j%H%M%S");
    if (folder.empty())
        return;
    if (entry->localVersion <= 0) {
        platform::RemovePrivateTempFolder(folder);
        Box("未知状态文件不能被合并，因为基准版本未知。", ui::MbIconWarning);
        return;
    }
    const PendingMerge merge = MakePendingMerge(
        {projectPath, fileName, WorkingFolderOf(projectPath), entry->localVersion, m_app.settings.mergeProgram, folder});
    const std::string pinned = entry->pinStatus > 0 ? std::to_string(entry->pinStatus) : std::string();
    m_jobs.merges.push_back(merge);

    struct Copy { std::string version; const char *marker; };
    const Copy copies[] = {{merge.run.localVersionText, wire::cookie::GuiMergeBaselineFile},
                           {pinned, wire::cookie::GuiMergeLatestFile}};
    for (const Copy &copy : copies) {
        auto request = std::make_unique<WireMessage>();
        request->code = wire::GetFile;
        request->AddHeader(wire::hdr::Project, projectPath);
        request->AddHeader(wire::hdr::File, fileName);
        if (!copy.version.empty())
            request->AddHeader("Version", copy.version);
        request->AddHeader(copy.marker, "");
        AddIgnoreRemoteDates(m_app.settings, *request);
        BeginOperation(false);
        if (!SendRequest(std::move(request)))
            EndOperation(false, false);
    }
}

void MainFrameCore::OnShowMerge()
{
    const std::vector<std::string> files = m_view.SelectedFileNames();
    if (!files.empty())
        StartGuiMerge(m_view.SelectedProjectPath(), files.front());
}

void MainFrameCore::OnResolveStatus()
{
    ClientSettings &settings = m_app.settings;
    if (settings.showResolveStatusWarning) {
        CResolveStatusDlg explanation(m_view.DialogParent());
        const int answer = ui::CurrentPrompts().RunModal(explanation);
        if (explanation.doNotShowAgain)
            settings.showResolveStatusWarning = false;
        if (answer != ui::IdOk)
            return;
    }
    const std::string project = m_view.SelectedProjectPath();
    const std::vector<std::string> files = m_view.SelectedFileNames();
    tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_tree, project);
    tvn::FileEntry *entry = item && !files.empty() ? item->Node().FindFile(files.front()) : nullptr;
    if (!entry)
        return;
    entry->localVersion = entry->serverVersion;
    ShowProjectFiles(project);
}

void MainFrameCore::OnShowMyOpenBugs()
{
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetMyOpenBugs;
    BeginOperation(false);
    if (!SendRequest(std::move(request)))
        EndOperation(false, false);
}

void MainFrameCore::ViewFile(const std::string &projectPath, const std::string &fileName, const std::string &program)
{
    const std::string folder = MakeTimedTempFolder("%j%H%M%S");
    if (folder.empty()) {
        Box("无法创建临时编辑目录", ui::MbIconError);
        return;
    }
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_tree, projectPath);
    const tvn::FileEntry *entry = item ? item->Node().FindFile(fileName) : nullptr;
    const std::string pinned = entry && entry->pinStatus > 0 ? std::to_string(entry->pinStatus) : std::string();
    // A view still waiting for its copy gives way to the new one; its folder goes now.
    if (m_jobs.view)
        platform::RemovePrivateTempFolder(m_jobs.view->temporaryFolder);
    m_jobs.view = EditorJob{folder, folder + fileName, false, program};
    BeginOperation(false);
    if (!SendRequest(MakeCopyRequest(m_app.settings, projectPath, fileName, pinned)))
        EndOperation(false, false);
}

void MainFrameCore::OnExploreWorkingFolder()
{
    const std::string folder = WorkingFolderOf(m_view.SelectedProjectPath());
    if (folder.empty() || !platform::IsFolder(folder))
        return;
    // The desktop's file manager is not waited for.
    if (!platform::OpenWithDefaultProgram(folder))
        Box("无法执行资源管理器: Explorer.exe", ui::MbIconError);
}

void MainFrameCore::OnCopyToClipboard()
{
    const std::string folder = WorkingFolderOf(m_view.SelectedProjectPath());
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(folder));
}

void MainFrameCore::OnUserGuide()
{
    const std::string guide = QCoreApplication::applicationDirPath().toStdString() + "/bramblehelp.chm";
    if (!platform::IsRegularFile(guide) || !platform::OpenWithDefaultProgram(guide))
        Box("无法打开用户指南", ui::MbIconWarning);
}

void MainFrameCore::OnProperties()
{
    const std::string project = m_view.SelectedProjectPath();
    auto request = std::make_unique<WireMessage>();
    request->code = wire::Interactive;
    request->AddHeader(wire::hdr::Project, project);
    std::string line = "正在接收项目属性: " + project;
    if (m_focusedPane == FocusedPane::FileList) {
        const std::vector<std::string> files = m_view.SelectedFileNames();
        if (files.empty())
            return;
        request->AddHeader(wire::hdr::File, files.front());
        line = "正在接收文件属性: " + files.front();
    }
    BeginOperation(true);
    LogMessage(line);
    if (!SendRequest(std::move(request)))
        EndOperation(false, false);
}

void MainFrameCore::OnStatusSearch()
{
    m_search.OnStatusSearch();
}
