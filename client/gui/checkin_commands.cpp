#include "checkin_commands.h"

#include <QCursor>

#include "client_app.h"
#include "file_lock_question.h"
#include "file_replies.h"
#include "frame_view.h"
#include "local_files.h"
#include "main_frame_core.h"
#include "platform/prompts.h"
#include "platform/safe_join.h"
#include "tree_paths.h"
#include "upload_request.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

void CheckinCommands::RegisterListWorkers()
{
    m_frame.FileReplyHandler().SetFileListWorker(
        wire::cookie::CheckinFiles,
        [this](const tvn::ProjectNode &node, const std::string &folder, const std::string &project) {
            CheckInList(node, folder, project, m_listChoices);
        });
}

void CheckinCommands::OnCheckIn()
{
    m_frame.ResetOperationAnswers();
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item || m_dialog)
        return;
    if (tvn::GetWorkingFolder(item).empty()) {
        ui::CurrentPrompts().Message("没有设置工作目录");
        if (!m_frame.FileLists().EnsureWorkingFolder())
            return;
    }
    const bool list = m_frame.GetFocusedPane() == FocusedPane::FileList;
    const size_t rows = list ? m_frame.View().SelectedFileNames().size() : 0;
    if (list && rows == 0)
        return;
    OpenDialog({.targetIsProject = !list, .diffAllowed = !list || rows == 1, .checkInRows = {}});
}

bool CheckinCommands::OpenDialog(DialogTarget target)
{
    if (m_dialog)
        return false;
    const ClientSettings &settings = m_frame.App().settings;
    m_checkInRows = std::move(target.checkInRows);
    m_dialog = new CCheckInDlg(*this,
                               {.targetIsProject = target.targetIsProject,
                                .diffAllowed = target.diffAllowed,
                                .removeAfterCheckIn = settings.removeAfterCheckIn,
                                .keepCheckedOut = settings.keepCheckedOut,
                                .recurseProjects = settings.recurseProjects,
                                .bugTracking = m_frame.App().serverSupportsBugTracking},
                               m_frame.View().DialogParent());
    m_dialog->show();
    return true;
}

void CheckinCommands::CheckInPath(const std::string &project, const std::string &fileName, const Choices &choices)
{
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
    if (item)
        CheckInFile(item->Node(), project, tvn::GetWorkingFolder(item), fileName, choices);
}

void CheckinCommands::CheckInSelection(CCheckInDlg &dialog)
{
    const RowsCheckIn checkInRows = std::move(m_checkInRows);
    m_checkInRows = nullptr;
    if (!dialog.confirmed)
        return;
    const Choices choices{dialog.comment, dialog.keepCheckedOut, dialog.removeLocalCopy};
    if (checkInRows) {
        m_frame.ResetCheckInResends();
        checkInRows(choices);
        KeepBugBatch(dialog);
        return;
    }
    tvn::ProjectTreeItem *item = m_frame.SelectedItem();
    if (!item)
        return;
    m_frame.ResetCheckInResends();
    const std::string project = tvn::GetTreeItemPath(item);
    const std::string folder = tvn::GetWorkingFolder(item);
    if (dialog.targetIsProject) {
        CheckInList(item->Node(), folder, project, choices);
        if (dialog.recursive && !item->Children().empty()) {
            m_listChoices = choices;
            m_frame.Get().RequestProjectWalk(item->Children().front().get(), wire::cookie::CheckinFiles,
                                             {.withSiblings = true, .recurse = true});
        }
    } else {
        for (const std::string &name : m_frame.View().SelectedFileNames())
            CheckInFile(item->Node(), project, folder, name, choices);
    }
    KeepBugBatch(dialog);
}

void CheckinCommands::KeepBugBatch(const CCheckInDlg &dialog)
{
    if (!dialog.bugIds.empty()) {
        CheckInBatch made;
        made.bugIds = dialog.bugIds;
        if (dialog.addCheckInComment)
            made.comment = tvn::RemoveLineFeeds(dialog.comment);
        made.resolve = dialog.resolve;
        batch = std::move(made);
    }
}

void CheckinCommands::CheckInList(const tvn::ProjectNode &node, const std::string &workingFolder,
                                  const std::string &project, const Choices &choices)
{
    std::vector<std::string> names;
    for (const auto &entry : node.files)
        names.push_back(entry->name);
    for (const std::string &name : names)
        CheckInFile(node, project, workingFolder, name, choices);
}

void CheckinCommands::CheckInFile(const tvn::ProjectNode &node, const std::string &project,
                                  const std::string &workingFolder, const std::string &fileName,
                                  const Choices &choices)
{
    const tvn::FileEntry *entry = node.FindFile(fileName);
    const int checkout = tvn::GetCheckoutState(entry, m_frame.Session().userName, project);
    if (checkout == 0 || (checkout == 1 && !ConfirmOtherLocation(*entry, fileName, project, "checkin")))
        return;
    const auto localPath = platform::SafeJoin(workingFolder, fileName);
    std::string error = kCannotOpenFilePrefix + workingFolder + "/" + fileName;
    auto request = localPath ? StartUploadRequest(m_frame.App(), wire::CheckInFile, project, fileName,
                                                  *localPath, choices.comment, &error)
                             : nullptr;
    if (!request) {
        m_frame.LogMessage(error);
        return;
    }
    if (choices.removeLocalCopy)
        request->AddHeader(wire::hdr::ClientCookie, wire::cookie::RemoveLocalCopy);
    request->AddHeader("Keep-Checked-Out", choices.keepCheckedOut ? "yes" : "no");
    request->AddHeader("Send-Checkout-Project", "");
    m_frame.BeginOperation(true);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
}

void CheckinCommands::BrowseOpenBugs()
{
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetMyOpenBugs;
    m_frame.BeginOperation(false);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
}

void CheckinCommands::ShowDifferences() { m_frame.RunCommand(IdShowDifferences); }

void CheckinCommands::CheckInDialogClosed(CCheckInDlg &dialog)
{
    if (m_dialog == &dialog)
        m_dialog = nullptr;
}

void CheckinCommands::SetDialogBusy(bool busy)
{
    if (m_dialog)
        m_dialog->SetControlsCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
}
