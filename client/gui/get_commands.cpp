#include "get_commands.h"

#include "client_app.h"
#include "decimal_text.h"
#include "file_requests.h"
#include "frame_view.h"
#include "get_dlg.h"
#include "local_files.h"
#include "local_time.h"
#include "main_frame_core.h"
#include "modified_file_prompt.h"
#include "platform/file_attributes.h"
#include "platform/prompts.h"
#include "platform/safe_join.h"
#include "project_tree_edits.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

constexpr char kNoWorkingFolder[] = "没有设置工作目录";

bool IsFetchCookie(const std::string &cookie)
{
    return cookie == wire::cookie::FetchFiles || cookie == wire::cookie::FetchFilesWritable ||
           cookie == wire::cookie::CheckoutFiles || cookie == wire::cookie::FetchFilesDontOverwrite;
}

// Whole-project requests replace the per-file lists where nothing local can be overwritten.
wire::RequestCode WholeProjectRequest(const std::string &cookie)
{
    return cookie == wire::cookie::FetchFiles || cookie == wire::cookie::FetchFilesWritable
               ? wire::GetProject
               : wire::CheckOutProject;
}

const char *WritableCookie(bool writable)
{
    return writable ? wire::cookie::MakeWritable : wire::cookie::MakeReadonly;
}

}  // namespace

void GetCommands::OnGetLatestVersion()
{
    m_frame.ResetOperationAnswers();
    ClientSettings &settings = m_frame.App().settings;
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item)
        return;
    const std::string project = tvn::GetTreeItemPath(item);
    if (tvn::GetWorkingFolder(item).empty()) {
        ui::CurrentPrompts().Message(kNoWorkingFolder);
        if (!m_frame.FileLists().EnsureWorkingFolder())
            return;
        item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
        if (!item || tvn::GetWorkingFolder(item).empty())
            return;
    }
    bool writable = !settings.makeFilesReadOnly;
    const bool shift = ui::CurrentPrompts().ShiftHeld();

    if (m_frame.GetFocusedPane() == FocusedPane::ProjectTree) {
        GetChoices choices{writable, settings.recurseProjects, false};
        if ((settings.projectGetLatestVersion || shift) &&
            !AskGetOptions(project, ItemKind::Project, settings.projectGetLatestVersion, choices))
            return;
        writable = choices.writable;
        const std::string cookie = writable ? wire::cookie::FetchFilesWritable : wire::cookie::FetchFiles;
        // The selected project gets the walk's own test as well: an empty folder is fetched whole.
        m_frame.BeginOperation(true);
        item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
        RequestProjectWalk(item, cookie, {false, choices.recurse});
        m_frame.EndOperation(false, false);
        return;
    }

    const std::vector<std::string> names = m_frame.View().SelectedFileNames();
    if (names.empty())
        return;
    GetChoices choices{writable, false, false};
    const std::string title = names.size() == 1 ? names.front() : std::string("Multiple");
    if ((settings.fileGetLatestVersion || shift) &&
        !AskGetOptions(title, ItemKind::File, settings.fileGetLatestVersion, choices))
        return;
    const std::string chosen = m_frame.answers.choice;
    // The bracket keeps the state file open over the whole selection.
    m_frame.BeginOperation(true);
    for (const std::string &name : names) {
        if (!GetLatestFiles(project, name, {0, choices.writable, choices.force}))
            break;
        if (!m_frame.answers.applyToAll)
            m_frame.answers.choice = chosen;
    }
    m_frame.EndOperation(false, false);
}

bool GetCommands::AskGetOptions(const std::string &name, ItemKind kind, bool &shownSetting,
                                GetChoices &choices)
{
    CGetDlg dialog("Get " + name, kind, m_frame.View().DialogParent());
    dialog.makeWritable = choices.writable;
    dialog.recursive = choices.recurse;
    dialog.promptForEachFile = m_frame.answers.prompt;
    dialog.showOnlyWithShift = !shownSetting;
    dialog.SetMergeChoiceText(m_frame.answers.choice);
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return false;
    choices.writable = dialog.makeWritable;
    choices.recurse = dialog.recursive;
    choices.force = dialog.forceTransfer;
    m_frame.answers.prompt = dialog.promptForEachFile;
    m_frame.answers.choice = dialog.GetMergeChoiceText();
    shownSetting = !dialog.showOnlyWithShift;
    return true;
}

void GetCommands::RequestProjectWalk(tvn::ProjectTreeItem *item, const std::string &cookie,
                                     const WalkOptions &options)
{
    if (!item)
        return;
    if (!options.withSiblings || !item->Parent()) {
        WalkProject(*item, cookie, options.recurse);
        return;
    }
    const auto &siblings = item->Parent()->Children();
    size_t first = 0;
    while (first < siblings.size() && siblings[first].get() != item)
        ++first;
    for (size_t i = first; i < siblings.size(); ++i)
        if (!WalkProject(*siblings[i], cookie, options.recurse))
            return;
}

bool GetCommands::WalkProject(tvn::ProjectTreeItem &item, const std::string &cookie, bool recurse)
{
    if (!m_frame.IsLinkOpen() || m_frame.answers.batchState == OperationAnswers::kCancelled)
        return false;
    // A cloaked project is left out together with everything below it.
    if (item.Node().cloaked)
        return true;
    const std::string project = tvn::GetTreeItemPath(&item);
    const std::string folder = tvn::GetWorkingFolder(&item);
    const bool usable = tvn::IsUsableWorkingFolder(folder);
    if (usable && cookie != wire::cookie::ProjectDiff)
        tvn::CreateFolderPath(folder);
    if (IsFetchCookie(cookie) && !usable) {
        // Nothing could be written anywhere: nothing is asked for this project.
    } else if (IsFetchCookie(cookie) && tvn::IsFolderWithoutFiles(folder)) {
        m_frame.BeginOperation(true);
        auto request = std::make_unique<WireMessage>();
        request->code = WholeProjectRequest(cookie);
        request->AddHeader(wire::hdr::Project, project);
        request->AddHeader(wire::hdr::ClientCookie, cookie);
        if (!m_frame.SendRequest(std::move(request))) {
            m_frame.EndOperation(false, false);
            return false;
        }
    } else {
        m_frame.BeginOperation(true);
        file_requests::FileListOptions list;
        list.cookie = cookie;
        if (!m_frame.SendRequest(file_requests::FileListRequest(m_frame.App(), project, list))) {
            m_frame.EndOperation(false, false);
            return false;
        }
        m_frame.LogMessage("更新文件列表: " + project);
    }
    if (recurse && !item.Children().empty())
        RequestProjectWalk(item.Children().front().get(), cookie, {true, true});
    return true;
}

bool GetCommands::DecideFetch(const tvn::ProjectNode *node, const std::string &project,
                              const std::string &localPath, const std::string &file,
                              tvn::FetchDecision *decision)
{
    const ClientSettings &settings = m_frame.App().settings;
    OperationAnswers &answers = m_frame.answers;
    QWidget *parent = m_frame.View().DialogParent();
    const tvn::ModifiedFilePrompt ask = [&](const std::string &text) {
        return AskModifiedFile(text, answers.choice, parent);
    };
    *decision = tvn::ConfirmModifiedFile(node ? node->FindFile(file) : nullptr,
                                         m_frame.Session().userName, project, localPath,
                                         answers.prompt, settings.ignoreEditedFiles, answers.choice,
                                         answers.applyToAll, ask);
    if (*decision == tvn::FetchDecision::kCancel)
        answers.batchState = OperationAnswers::kCancelled;
    return *decision == tvn::FetchDecision::kFetch;
}

void GetCommands::SendGetFile(const tvn::ProjectNode *node, const std::string &project,
                              const std::string &file, const GetFileHeaders &headers)
{
    const tvn::FileEntry *entry = node ? node->FindFile(file) : nullptr;
    auto request = file_requests::GetFileRequest(m_frame.App(), project, file,
                                                 entry ? entry->pinStatus : 0);
    request->AddHeader(wire::hdr::ClientCookie, WritableCookie(headers.writable));
    if (headers.version > 0)
        request->AddHeader(file_requests::hdr::Version, std::to_string(headers.version));
    request->AddHeader(file_requests::hdr::ModifiedFile, m_frame.answers.choice);
    m_frame.BeginOperation(true);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
}

void GetCommands::FetchFilesFromList(const tvn::ProjectNode &node, const std::string &workingFolder,
                                     const std::string &project, const ListOptions &options)
{
    if (!tvn::IsUsableWorkingFolder(workingFolder))
        return;
    const ClientSettings &settings = m_frame.App().settings;
    const std::string &user = m_frame.Session().userName;
    // Names first: a prompt runs the event loop, and replies may change the node meanwhile.
    std::vector<std::string> names;
    names.reserve(node.files.size());
    for (const auto &entry : node.files)
        names.push_back(entry->name);
    for (const std::string &name : names) {
        const auto localPath = platform::SafeJoin(workingFolder, name);
        if (!localPath)
            continue;
        const int checkout = tvn::GetFileCheckoutState(&node, name, user, project);
        const bool checkOut = options.checkOut && checkout < 2;
        const bool skipFetch = checkOut && (options.doNotOverwrite ||
                                            (settings.dontReplaceLocalCopy && platform::FileExists(*localPath)));
        tvn::FetchDecision decision = tvn::FetchDecision::kSkip;
        if (!skipFetch && DecideFetch(&node, project, *localPath, name, &decision))
            SendGetFile(&node, project, name, {options.writable, 0});
        if (m_frame.answers.batchState == OperationAnswers::kCancelled)
            return;
        if (!checkOut)
            continue;
        auto request = std::make_unique<WireMessage>();
        request->code = wire::CheckOutFile;
        request->AddHeader(wire::hdr::Project, project);
        request->AddHeader(wire::hdr::File, name);
        request->AddHeader(file_requests::hdr::SendCheckoutProject, "");
        if (skipFetch || options.doNotOverwrite)
            request->AddHeader(wire::hdr::ClientCookie, wire::cookie::FetchFilesDontOverwrite);
        m_frame.BeginOperation(true);
        if (!m_frame.SendRequest(std::move(request)))
            m_frame.EndOperation(false, false);
    }
}

bool GetCommands::GetLatestFiles(const std::string &project, const std::string &file,
                                 const FileOptions &options)
{
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
    std::string folder = tvn::GetWorkingFolder(item);
    if (folder.empty()) {
        ui::CurrentPrompts().Message(kNoWorkingFolder);
        if (!m_frame.FileLists().EnsureWorkingFolder())
            return false;
        item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
        folder = tvn::GetWorkingFolder(item);
    }
    const auto localPath = platform::SafeJoin(folder, file);
    if (!item || !tvn::IsUsableWorkingFolder(folder) || !localPath)
        return false;
    tvn::FetchDecision decision = tvn::FetchDecision::kSkip;
    const bool fetch = DecideFetch(&item->Node(), project, *localPath, file, &decision);
    if (m_frame.answers.batchState == OperationAnswers::kCancelled)
        return false;
    if (fetch || options.force) {
        SendGetFile(&item->Node(), project, file, {options.writable, options.version});
    } else if (decision == tvn::FetchDecision::kCurrent) {
        // Current as far as the list knows: the server's own word may be newer.
        auto request = std::make_unique<WireMessage>();
        request->code = wire::GetFileInfo;
        request->AddHeader(wire::hdr::Project, project);
        request->AddHeader(wire::hdr::File, file);
        request->AddHeader(file_requests::hdr::SendCheckoutProject, "");
        m_frame.BeginOperation(true);
        if (!m_frame.SendRequest(std::move(request)))
            m_frame.EndOperation(false, false);
    }
    return true;
}

void GetCommands::FetchFileFromInfo(const WireMessage &reply)
{
    const std::string *project = reply.GetHeader(wire::hdr::Project);
    const std::string *file = reply.GetHeader(wire::hdr::File);
    if (!project || !file)
        return;
    const std::string path = tvn::NormalizeProjectPath(*project);
    tvn::ProjectNode *node = tvn::FindProjectNode(m_frame.Tree(), path);
    tvn::FileEntry *entry = node ? node->FindFile(*file) : nullptr;
    if (!entry)
        return;
    int32_t version = 0;
    const std::string *versionText = reply.GetHeader(file_requests::hdr::Version);
    if (versionText && tvn::ParseDecimal(*versionText, version))
        entry->serverVersion = version;
    if (const std::string *date = reply.GetHeader(file_requests::hdr::Date))
        entry->serverDate = tvn::ParseDateText(*date);
    m_frame.ShowFileEntry(path, *entry);
    if (entry->localVersion != entry->serverVersion)
        SendGetFile(node, path, entry->name, {!m_frame.App().settings.makeFilesReadOnly, 0});
}

void GetCommands::GetByLabel(const std::string &project, const std::string &label)
{
    m_frame.ResetOperationAnswers();
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
    if (tvn::GetWorkingFolder(item).empty()) {
        ui::CurrentPrompts().Message(kNoWorkingFolder);
        if (!m_frame.FileLists().PromptWorkingFolder(project))
            return;
    }
    GetChoices choices{!m_frame.App().settings.makeFilesReadOnly, m_frame.App().settings.recurseProjects, false};
    bool shown = true;
    if (!AskGetOptions(project, ItemKind::Project, shown, choices))
        return;
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetProject;
    request->AddHeader(wire::hdr::Project, project);
    request->AddHeader(file_requests::hdr::Label, label);
    file_requests::AddModTimeRequest(m_frame.App(), *request);
    file_requests::AddIgnoreRemoteDates(m_frame.App(), *request);
    if (choices.recurse)
        request->AddHeader(file_requests::hdr::Recursive, file_requests::kYes);
    m_frame.BeginOperation(true);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
}
