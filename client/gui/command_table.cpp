#include "command_table.h"

#include <algorithm>
#include <array>

#include "main_frame_core.h"

namespace {

using R = EnableRule;
using M = MenuPlace;
using F = MainFrameCore;

// The frame's menu in its order. Menu texts and keys are the client's own and must not change:
// users and their documentation refer to them.
const CommandSpec kCommands[] = {
    {IdConnectToServer, "连接到服务器(&C)...\tCtrl+C", "Ctrl+C", &F::OnConnectToServer, R::Idle, M::File},
    {IdStopOperation, "停止当前操作(&S)", "", &F::OnStopOperation, R::LoggedInAndBusy, M::File},
    {IdAddFiles, "添加文件(&A)...\tCtrl+A", "Ctrl+A", &F::OnAddFiles, R::LoggedInIdle, M::File, true},
    {IdCreateProject, "创建项目(&P)...", "", &F::OnCreateProject, R::LoggedInIdle, M::File},
    {IdSetWorkingFolder, "设置工作目录(&W)...\tCtrl+D", "Ctrl+D", &F::OnSetWorkingFolder, R::ProjectSelectedIdle, M::File},
    {IdViewFile, "查看文件(&V)...", "", &F::OnViewFile, R::OneRowInFocusedList, M::File, true},
    {IdEditFile, "编辑文件(&E)...", "", &F::OnEditFile, R::OneRowInFocusedList, M::File},
    {IdDelete, "删除(&D)...\t<Del>", "Del", &F::OnDelete, R::ListAtLeastOneRow, M::File, true},
    {IdRename, "重命名(&R)...\tF2", "F2", &F::OnRename, R::ListOneRowNotCheckedOutByUser, M::File},
    {IdProperties, "属性(&O)...", "", &F::OnProperties, R::PropertiesClosedListOneRow, M::File},
    {IdLabel, "标签(&L)...", "", &F::OnLabel, R::ListAtLeastOneRow, M::File},
    {IdMove, "移动(&M)", "", &F::OnMove, R::LoggedInIdle, M::File},
    {IdRefreshFileList, "刷新文件列表(&R)\tF5", "F5", &F::OnRefreshFileList, R::LoggedInIdle, M::View},
    {IdRefreshProjectTree, "刷新目录树(&T)\tCtrl+F5", "Ctrl+F5", &F::OnRefreshProjectTree, R::LoggedInIdle, M::View},
    {IdClearLog, "清除日志窗口(&C)", "", &F::OnClearLog, R::Always, M::View, true},
    {IdGetLatestVersion, "获取最近版本(&G)\tCtrl+G", "Ctrl+G", &F::OnGetLatestVersion, R::ListAtLeastOneRow, M::Source},
    {IdCheckOut, "签出(&O)\tCtrl+K", "Ctrl+K", &F::OnCheckOut, R::ListSomeCheckOutable, M::Source},
    {IdCheckIn, "签入(&I)...\tCtrl+U", "Ctrl+U", &F::OnCheckIn, R::ListSomeCheckedOutByUser, M::Source},
    {IdUndoCheckOut, "撤销签出(&U)", "", &F::OnUndoCheckOut, R::ListSomeCheckedOutByUser, M::Source},
    {IdShare, "共享(&S)...", "", &F::OnShare, R::ShareClosed, M::Source, true},
    {IdBranch, "分支(&B)...", "", &F::OnBranch, R::ExtendedBuildListSomeShared, M::Source},
    {IdExploreWorkingFolder, "浏览工作目录(&F)", "", &F::OnExploreWorkingFolder, R::WorkingFolderExists, M::Source, true},
    {IdCopyWorkingFolder, "复制到剪贴板(&C)", "", &F::OnCopyToClipboard, R::ProjectHasWorkingFolder, M::None},
    {IdStatusSearch, "状态搜索(&S)...\tCtrl+S", "Ctrl+S", &F::OnStatusSearch, R::SearchResultsClosed, M::Source},
    {IdShowHistory, "显示历史(&H)...\tCtrl+H", "Ctrl+H", &F::OnShowHistory, R::HistoryClosedListOneRow, M::Source, true},
    {IdShowDifferences, "显示差异(&D)...\tCtrl+F", "Ctrl+F", &F::OnShowDifferences, R::DifferencesAvailable, M::Source},
    {IdShowMerge, "显示合并...", "", &F::OnShowMerge, R::MergeAvailable, M::ToolsMerge},
    {IdResolveStatus, "解析状态", "", &F::OnResolveStatus, R::MergeAvailable, M::ToolsMerge},
    {IdCloakProject, "遮蔽项目(&C)", "", &F::OnCloakProject, R::TreeFocused, M::Tools},
    {IdWebDeploy, "Web 部署(&W)...", "", &F::OnWebDeploy, R::ProjectDeploys, M::Tools},
    {IdMyOpenBugs, "显示我打开的缺陷(&B)...", "", &F::OnShowMyOpenBugs, R::BugTrackingSupported, M::Tools},
    {IdChangePassword, "更改密码(&P)..", "", &F::OnChangePassword, R::ExtendedBuild, M::Tools, true},
    {IdOptions, "选项(&O)...", "", &F::OnOptions, R::Always, M::Tools, true},
    {IdUserGuide, "用户指南(&U)...", "", &F::OnUserGuide, R::Always, M::Help},
    {IdSupport, "支持(&S)..", "", &F::OnSupport, R::Always, M::Help},
    {IdAbout, "关于 Telvane(&A)...", "", &F::OnAbout, R::Always, M::Help, true},
    {IdToolbarView, "查看", "", &F::OnViewFile, R::OneRowSelected, M::None},
    {IdToolbarEdit, "编辑", "", &F::OnEditFile, R::OneRowSelected, M::None},
    {IdExit, "退出(&X)", "", &F::OnExit, R::Always, M::File, true},
};

const CommandId kToolbar[] = {
    IdCreateProject, IdAddFiles, IdLabel, IdDelete, CommandId(0),
    IdGetLatestVersion, IdCheckOut, IdCheckIn, IdUndoCheckOut, IdShare, IdBranch, CommandId(0),
    IdToolbarView, IdToolbarEdit, IdShowDifferences, IdProperties, IdShowHistory, CommandId(0),
    IdSetWorkingFolder, CommandId(0),
    IdRefreshFileList, IdRefreshProjectTree, CommandId(0),
    IdStopOperation,
};
static_assert(std::size(kToolbar) == 24);

// "list: ..." conditions apply only while the file list is the focused pane.
bool ListRule(const CommandContext &c, bool listCondition)
{
    return c.pane != FocusedPane::FileList || listCondition;
}

}  // namespace

std::span<const CommandSpec> CommandTable()
{
    return kCommands;
}

const CommandSpec *FindCommand(CommandId id)
{
    const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [id](const CommandSpec &c) { return c.id == id; });
    return found == std::end(kCommands) ? nullptr : &*found;
}

std::span<const CommandId> ToolbarSlots()
{
    return kToolbar;
}

bool IsCommandEnabled(EnableRule rule, const CommandContext &c)
{
    const bool idle = !c.busy;
    const bool ready = c.loggedIn && idle;
    const bool oneRow = c.selectedRows == 1;
    switch (rule) {
    case R::Always: return true;
    case R::Idle: return idle;
    case R::LoggedInAndBusy: return c.loggedIn && c.busy;
    case R::LoggedInIdle: return ready;
    case R::ProjectSelectedIdle: return c.projectSelected && idle;
    case R::OneRowInFocusedList: return ready && c.pane == FocusedPane::FileList && oneRow;
    case R::ListAtLeastOneRow: return ready && ListRule(c, c.selectedRows > 0);
    case R::ListOneRowNotCheckedOutByUser: return ready && ListRule(c, c.oneRowNotCheckedOutByUser);
    case R::PropertiesClosedListOneRow: return ready && !c.propertiesOpen && ListRule(c, oneRow);
    case R::ListSomeCheckOutable:
        return ready && ListRule(c, c.someSelectedNotCheckedOutHereAndNotPinned);
    case R::ListSomeCheckedOutByUser: return ready && ListRule(c, c.someSelectedCheckedOutByUser);
    case R::ShareClosed: return ready && !c.shareOpen;
    case R::ExtendedBuildListSomeShared:
        return ready && c.extendedBuild && ListRule(c, c.someSelectedShared);
    case R::WorkingFolderExists: return c.projectSelected && c.workingFolderExists;
    case R::ProjectHasWorkingFolder: return c.projectSelected && c.projectHasWorkingFolder;
    case R::SearchResultsClosed: return ready && !c.searchResultsOpen;
    case R::HistoryClosedListOneRow: return ready && !c.historyOpen && ListRule(c, oneRow);
    case R::DifferencesAvailable:
        return ready && (c.pane == FocusedPane::FileList ? c.oneRowWorkingFileExists
                                                         : c.projectHasWorkingFolder);
    case R::MergeAvailable: return ready && c.pane == FocusedPane::FileList && c.oneRowMergeable;
    case R::TreeFocused: return ready && c.pane == FocusedPane::ProjectTree;
    case R::ProjectDeploys: return ready && c.projectSelected && c.projectDeploy;
    case R::BugTrackingSupported: return ready && c.bugTracking;
    case R::ExtendedBuild: return ready && c.extendedBuild;
    case R::OneRowSelected: return ready && oneRow;
    }
    return false;
}

std::string CommandText(const CommandSpec &command, const CommandContext &c)
{
    switch (command.id) {
    case IdGetLatestVersion:
        return c.pane == FocusedPane::ProjectTree ? kGetLatestTextForProject
                                                  : kGetLatestTextForFiles;
    case IdCloakProject:
        return c.projectCloaked ? kUncloakProjectText : kCloakProjectText;
    default:
        return command.menuText;
    }
}
