#include "project_replies.h"

#include "checkin_followups.h"

#include <algorithm>
#include <filesystem>

#include "bug_dialogs.h"
#include "client_app.h"
#include "external_programs.h"
#include "frame_view.h"
#include "main_frame_core.h"
#include "local_time.h"
#include "no_case.h"
#include "platform/file_attributes.h"
#include "platform/prompts.h"
#include "properties_inputs.h"
#include "query_commands.h"
#include "tree_paths.h"
#include "version_diff_job.h"
#include "wire_codes.h"
#include "wire_cookies.h"
#include "wire_header_names.h"
#include "wire_message.h"

namespace {

int VersionNumber(const std::string &text)
{
    return std::atoi(text.c_str());
}

}  // namespace

void ProjectReplies::Send(std::unique_ptr<WireMessage> request, bool reload)
{
    m_frame.BeginOperation(reload);
    if (!m_frame.SendRequest(std::move(request)))
        m_frame.EndOperation(false, false);
}

void ProjectReplies::OpenHistory(const std::string &project, const std::string &file, const WireMessage &reply,
                                 int pinnedVersion)
{
    CClientApp &app = m_frame.App();
    CHistoryDlg::Inputs inputs;
    inputs.project = project;
    inputs.file = file;
    inputs.rows = tvn::ParseHistoryBody(reply.Body(), app.serverExtendedBuild);
    inputs.pinnedVersion = pinnedVersion;
    inputs.supportsPinStatus = app.serverSupportsPinStatus;
    // One history window at a time: a new history replaces the open one.
    if (m_frame.historyDialog)
        m_frame.historyDialog->close();
    auto *dialog = new CHistoryDlg(std::move(inputs), *this, m_frame.View().DialogParent());
    m_frame.historyDialog = dialog;
    dialog->show();
}

void ProjectReplies::OnFileHistory(WireMessage &reply, const WireMessage &request, bool final)
{
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    const std::string &file = HeaderOrEmpty(request, wire::hdr::File);
    reply.RemoveHeader(wire::hdr::Project);
    reply.AddHeader(wire::hdr::Project, project);
    const tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
    const tvn::FileEntry *entry = item ? item->Node().FindFile(file) : nullptr;
    // A file checked out through this very project shows no pin: its pin cannot be changed here.
    int pinned = entry ? entry->pinStatus : 0;
    if (entry && tvn::EqualsNoCase(entry->checkedOutProject, project))
        pinned = 0;
    OpenHistory(project, file, reply, pinned);
    if (final)
        m_frame.EndOperation(false, false);
}

void ProjectReplies::OnProjectHistory(WireMessage &reply, const WireMessage &request, bool final)
{
    OpenHistory(HeaderOrEmpty(request, wire::hdr::Project), "", reply, -1);
    if (final)
        m_frame.EndOperation(false, false);
}

void ProjectReplies::OnPinChanged(const WireMessage &reply, const WireMessage &request, bool final)
{
    const bool pin = request.code == wire::PinFile;
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    const std::string &file = HeaderOrEmpty(request, wire::hdr::File);
    const std::string &version = HeaderOrEmpty(pin ? request : reply, "Version");
    m_frame.LogMessage(pin ? "Pinned " + project + "/" + file + "到版本 " + version
                           : "解钉文件: " + project + "/" + file);
    if (m_frame.historyDialog)
        m_frame.historyDialog->MarkPinnedVersion(pin ? VersionNumber(version) : -1);
    tvn::ProjectTreeItem *item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
    tvn::FileEntry *entry = item ? item->Node().FindFile(file) : nullptr;
    if (entry) {
        if (!pin)
            entry->pinStatus = -1;
        else if (m_frame.App().settings.displayPinStatus)
            entry->pinStatus = VersionNumber(version);
        if (!version.empty())
            entry->serverVersion = VersionNumber(version);
        if (const std::string *date = reply.GetHeader("Date"))
            entry->serverDate = tvn::ParseDateText(*date);
        m_frame.ShowProjectFiles(project);
    }
    if (final)
        m_frame.EndOperation(false, false);
    const std::string workingFolder = m_frame.WorkingFolderOf(project);
    if (!entry || entry->localVersion == entry->serverVersion || workingFolder.empty())
        return;
    const bool changed = tvn::GetLocalFileState(&item->Node(), file, workingFolder) == tvn::kLocalChanged;
    if (changed && ui::CurrentPrompts().Message(project + "/" + file + "可能被修改，放弃更改吗?", ui::MbYesNo) != ui::IdYes)
        return;
    GetFileVersion(project, file, entry->pinStatus >= 1 ? std::to_string(entry->pinStatus) : std::string());
}

void ProjectReplies::GetFileVersion(const std::string &project, const std::string &file, const std::string &version)
{
    auto request = MakeCopyRequest(m_frame.App().settings, project, file, version);
    request->AddHeader("Send-Checkout-Project", "");
    request->AddHeader(wire::hdr::ClientCookie, m_frame.App().settings.makeFilesReadOnly ? wire::cookie::MakeReadonly
                                                                                        : wire::cookie::MakeWritable);
    Send(std::move(request), true);
}

void ProjectReplies::GetByLabel(const std::string &path, const std::string &label)
{
    auto request = std::make_unique<WireMessage>();
    request->code = wire::GetProject;
    request->AddHeader(wire::hdr::Project, path);
    request->AddHeader("Label", label);
    if (!m_frame.App().settings.viewRemoteColumn)
        request->AddHeader("Ignore-Remote-Dates", "yes");
    Send(std::move(request), true);
}

void ProjectReplies::SetPin(const std::string &project, const std::string &file, const std::string &version)
{
    auto request = std::make_unique<WireMessage>();
    request->code = version.empty() ? wire::UnpinFile : wire::PinFile;
    request->AddHeader(wire::hdr::Project, project);
    request->AddHeader(wire::hdr::File, file);
    if (!version.empty())
        request->AddHeader("Version", version);
    Send(std::move(request), true);
}

void ProjectReplies::CompareVersions(const std::string &project, const std::string &file, const std::string &first,
                                     const std::string &second)
{
    VersionComparison comparison{file, first, second, std::string(), m_frame.App().settings.diffProgram};
    if (second.empty())
        comparison.workingFolder = m_frame.WorkingFolderOf(project);
    if (std::optional<DiffJob> job = MakeVersionDiffJob(comparison))
        m_frame.RequestDiffVersions(std::move(*job), project, file);
}

void ProjectReplies::OnBugList(const WireMessage &reply, bool final)
{
    const std::vector<tvn::BugRecord> bugs = tvn::ParseBugListBody(reply.Body());
    if (final)
        m_frame.EndOperation(false, false);
    CBugsDlg dialog(bugs, m_frame.View().DialogParent());
    if (ui::CurrentPrompts().RunModal(dialog) != ui::IdOk)
        return;
    // The check-in dialog may have gone while the list was open.
    if (CCheckInDlg *checkIn = m_frame.Checkin().Dialog())
        checkIn->SetBugIds(dialog.chosenIds);
}

void ProjectReplies::OnBugTrackingLoginRequired(const WireMessage &request)
{
    m_frame.EndOperation(false, false);
    CBugTrackingLoginDlg login(m_frame.View().DialogParent());
    if (ui::CurrentPrompts().RunModal(login) != ui::IdOk)
        return;
    auto again = WithBugTrackingLogin(request, login.userName, login.password);
    Send(std::move(again), false);
}

void ProjectReplies::OnProperties(const WireMessage &reply, const WireMessage &request, bool final)
{
    const std::string &project = HeaderOrEmpty(request, wire::hdr::Project);
    PropertiesContext context;
    context.item = tvn::FindTreeItemByPath(m_frame.Tree(), project);
    context.workingFolder = m_frame.WorkingFolderOf(project);
    context.extendedBuild = m_frame.App().serverExtendedBuild;
    CPropertiesDlg::Inputs inputs = PropertiesInputsOf(reply, request, context);
    if (m_frame.propertiesDialog)
        m_frame.propertiesDialog->close();
    auto *sheet = new CPropertiesDlg(std::move(inputs), *this, m_frame.View().DialogParent());
    m_frame.propertiesDialog = sheet;
    sheet->show();
    if (final)
        m_frame.EndOperation(true, false);
}

void ProjectReplies::OnAnyReply()
{
    if (m_frame.propertiesDialog)
        m_frame.propertiesDialog->EnableDeletedButtons();
}

void ProjectReplies::OnDeletedItemDone(const WireMessage &request, bool final)
{
    if (m_frame.propertiesDialog) {
        const std::string *file = request.GetHeader(wire::hdr::File);
        m_frame.propertiesDialog->OnDeletedItemHandled(true, HeaderOrEmpty(request, wire::hdr::Project),
                                                       file ? *file : std::string());
    }
    if (final)
        m_frame.EndOperation(true, false);
}

void ProjectReplies::RecoverOrPurge(bool purge, const std::string &project, const std::string &file)
{
    auto request = std::make_unique<WireMessage>();
    request->code = purge ? wire::PurgeDeleted : wire::RecoverDeleted;
    request->AddHeader(wire::hdr::Project, project);
    if (!file.empty())
        request->AddHeader(wire::hdr::File, file);
    Send(std::move(request), true);
}

bool ProjectReplies::ProjectExists(const std::string &path) const
{
    return tvn::FindTreeItemByPath(m_frame.Tree(), path) != nullptr;
}
