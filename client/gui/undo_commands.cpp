#include "undo_commands.h"

#include "client_app.h"
#include "file_lock_question.h"
#include "file_replies.h"
#include "frame_view.h"
#include "local_files.h"
#include "main_frame_core.h"
#include "platform/prompts.h"
#include "platform/safe_join.h"
#include "tree_paths.h"
#include "undo_check_out_dlg.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

const char *CookieOfChoice(const std::string &choice)
{
    if (choice == kDeleteLocalCopyText)
        return wire::cookie::UndoCheckoutDelete;
    if (choice == kKeepLocalCopyText)
        return wire::cookie::UndoCheckoutLeave;
    return wire::cookie::UndoCheckoutReplace;
}

}  // namespace

void UndoCommands::RegisterListWorkers()
{
    for (const char *cookie : {wire::cookie::UndoCheckoutReplace, wire::cookie::UndoCheckoutDelete,
                               wire::cookie::UndoCheckoutLeave})
        m_frame.FileReplyHandler().SetFileListWorker(
            cookie, [this, cookie](const tvn::ProjectNode &node, const std::string &folder,
                                   const std::string &project) { UndoCheckOutList(node, folder, project, cookie); });
}

void UndoCommands::OnUndoCheckOut()
{
    m_frame.ResetOperationAnswers();
    ClientSettings &settings = m_frame.App().settings;
    std::string cookie = settings.dontReplaceLocalCopyDuringUndo ? wire::cookie::UndoCheckoutLeave
                                                                 : wire::cookie::UndoCheckoutReplace;
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item)
        return;
    const bool list = m_frame.GetFocusedPane() == FocusedPane::FileList;
    const std::vector<std::string> names = list ? m_frame.View().SelectedFileNames() : std::vector<std::string>();
    if (list && names.empty())
        return;
    bool recursive = settings.recurseProjects;
    if ((list ? settings.fileUndoCheckOut : settings.projectUndoCheckOut) || ui::CurrentPrompts().ShiftHeld()) {
        CUndoCheckOutDlg dialog({.itemName = list ? (names.size() == 1 ? names.front() : "Multiple") : tvn::GetTreeItemPath(item),
                                 .kind = list ? ItemKind::File : ItemKind::Project,
                                 .dontReplaceLocalCopyDuringUndo = settings.dontReplaceLocalCopyDuringUndo},
                                m_frame.View().DialogParent());
        if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
            return;
        cookie = CookieOfChoice(dialog.localCopyChoice);
        recursive = dialog.recursive;
        if (list)
            settings.fileUndoCheckOut = !dialog.showOnlyWithShift;
    }
    const std::string project = tvn::GetTreeItemPath(item);
    const std::string folder = tvn::GetWorkingFolder(item);
    if (!list) {
        UndoCheckOutList(item->Node(), folder, project, cookie);
        if (recursive && !item->Children().empty())
            m_frame.Get().RequestProjectWalk(item->Children().front().get(), cookie,
                                             {.withSiblings = true, .recurse = true});
        return;
    }
    for (const std::string &name : names) {
        UndoCheckOutFile(item->Node(), folder, project, name, cookie);
        if (m_frame.answers.batchState == OperationAnswers::kCancelled)
            return;
    }
}

void UndoCommands::UndoCheckOutList(const tvn::ProjectNode &node, const std::string &workingFolder,
                                    const std::string &project, const std::string &cookie)
{
    std::vector<std::string> names;
    for (const auto &entry : node.files)
        names.push_back(entry->name);
    for (const std::string &name : names)
        UndoCheckOutFile(node, workingFolder, project, name, cookie);
}

void UndoCommands::UndoCheckOutFile(const tvn::ProjectNode &node, const std::string &workingFolder,
                                    const std::string &project, const std::string &fileName,
                                    const std::string &cookie)
{
    const tvn::FileEntry *entry = node.FindFile(fileName);
    const int checkout = tvn::GetCheckoutState(entry, m_frame.Session().userName, project);
    if (checkout == 0 || (checkout == 1 && !ConfirmOtherLocation(*entry, fileName, project, "undo checkout")))
        return;
    const bool changed = !workingFolder.empty() &&
                         tvn::GetLocalFileState(&node, fileName, workingFolder) == tvn::kLocalChanged;
    auto request = std::make_unique<WireMessage>();
    request->code = wire::UndoCheckOut;
    request->AddHeader(wire::hdr::Project, project);
    request->AddHeader(wire::hdr::File, fileName);
    request->AddHeader("Send-Checkout-Project", "");
    // The reply's handling reads what to do with the working copy from the echoed cookie; a
    // deletion waits for it, so a refused undo never costs the user's file.
    request->AddHeader(wire::hdr::ClientCookie, cookie);
    m_frame.BeginOperation(true);
    if (!m_frame.SendRequest(std::move(request))) {
        m_frame.EndOperation(false, false);
        return;
    }
    if (cookie != wire::cookie::UndoCheckoutReplace)
        return;
    if (changed) {
        // The get worker asks about the changed copy and keeps it when told to.
        m_frame.Get().GetLatestFiles(project, fileName, {.force = false});
    } else if (m_frame.App().settings.makeFilesReadOnly && !workingFolder.empty()) {
        if (const auto path = platform::SafeJoin(workingFolder, fileName))
            tvn::MakeFileReadOnly(*path);
    }
}
