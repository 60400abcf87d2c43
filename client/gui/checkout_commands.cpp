#include "checkout_commands.h"

#include "check_out_dlg.h"
#include "client_app.h"
#include "external_programs.h"
#include "frame_view.h"
#include "main_frame_core.h"
#include "platform/prompts.h"
#include "tree_paths.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

constexpr char kNoWorkingFolder[] = "没有设置工作目录";

}  // namespace

bool CheckoutCommands::EnsureWorkingFolder(const tvn::ProjectTreeItem *item)
{
    if (!tvn::GetWorkingFolder(item).empty())
        return true;
    ui::CurrentPrompts().Message(kNoWorkingFolder);
    return m_frame.FileLists().EnsureWorkingFolder();
}

void CheckoutCommands::OnCheckOut()
{
    m_frame.ResetOperationAnswers();
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item)
        return;
    if (!EnsureWorkingFolder(item))
        return;
    ClientSettings &settings = m_frame.App().settings;
    const bool list = m_frame.GetFocusedPane() == FocusedPane::FileList;
    const std::vector<std::string> names = list ? m_frame.View().SelectedFileNames() : std::vector<std::string>();
    if (list && names.empty())
        return;
    const bool ask = (list ? settings.fileCheckOut : settings.projectCheckOut) || ui::CurrentPrompts().ShiftHeld();
    bool dontGet = settings.dontReplaceLocalCopy;
    bool recursive = settings.recurseProjects;
    if (ask) {
        CCheckOutDlg dialog({.itemName = list ? (names.size() == 1 ? names.front() : "Multiple") : tvn::GetTreeItemPath(item),
                             .kind = list ? ItemKind::File : ItemKind::Project,
                             .dontReplaceLocalCopy = settings.dontReplaceLocalCopy,
                             .recurseProjects = settings.recurseProjects},
                            m_frame.View().DialogParent());
        if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
            return;
        dontGet = dialog.dontGetLocalCopy;
        recursive = dialog.recursive;
        (list ? settings.fileCheckOut : settings.projectCheckOut) = !dialog.showOnlyWithShift;
    }
    if (!list) {
        m_frame.Get().RequestProjectWalk(
            item, dontGet ? wire::cookie::FetchFilesDontOverwrite : wire::cookie::CheckoutFiles,
            {.withSiblings = false, .recurse = recursive});
        return;
    }
    const std::string project = tvn::GetTreeItemPath(item);
    const std::string folder = tvn::GetWorkingFolder(item);
    for (const std::string &name : names)
        if (!CheckOutFiles(item->Node(), project, folder, name, {.forEdit = false, .doNotGet = dontGet}))
            return;
}

bool CheckoutCommands::CheckOutFiles(const tvn::ProjectNode &node, const std::string &project,
                                     const std::string &workingFolder, const std::string &fileName,
                                     const FileOptions &options)
{
    const tvn::LocalFileState state = tvn::GetLocalFileState(&node, fileName, workingFolder);
    const ClientSettings &settings = m_frame.App().settings;
    const tvn::FileEntry *entry = node.FindFile(fileName);
    const bool editedHere = entry && tvn::GetCheckoutState(entry, m_frame.Session().userName, project) == 2;
    const bool skipEdited = state == tvn::kLocalChanged && settings.ignoreEditedFiles && editedHere;
    if (state != tvn::kLocalCurrent && !options.doNotGet && !skipEdited) {
        // The refresh goes through the get worker: it asks about a changed copy and may merge.
        if (!m_frame.Get().GetLatestFiles(project, fileName, {}))
            return m_frame.answers.batchState != OperationAnswers::kCancelled;
    }
    auto request = std::make_unique<WireMessage>();
    request->code = wire::CheckOutFile;
    request->AddHeader(wire::hdr::Project, project);
    request->AddHeader(wire::hdr::File, fileName);
    request->AddHeader("Send-Checkout-Project", "");
    const char *cookie = options.forEdit ? (options.doNotGet ? wire::cookie::EditFilesDontOverwrite
                                                             : wire::cookie::EditFiles)
                                         : (options.doNotGet ? wire::cookie::FetchFilesDontOverwrite : nullptr);
    if (cookie)
        request->AddHeader(wire::hdr::ClientCookie, cookie);
    m_frame.BeginOperation(true);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
    return true;
}

void CheckoutCommands::EditSelectedFile(const std::string &editProgram)
{
    m_frame.ResetOperationAnswers();
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    const std::vector<std::string> names = m_frame.View().SelectedFileNames();
    if (!item || names.empty() || !EnsureWorkingFolder(item))
        return;
    m_editProgram = editProgram;
    CheckOutFiles(item->Node(), tvn::GetTreeItemPath(item), tvn::GetWorkingFolder(item), names.front(),
                  {.forEdit = true, .doNotGet = m_frame.App().settings.dontReplaceLocalCopy});
}

void CheckoutCommands::OpenEditedFile(const std::string &localPath)
{
    StartEditor(&m_frame, localPath, m_editProgram);
}
