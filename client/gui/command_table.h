#pragma once

#include <span>
#include <string>

#include "command_ids.h"

class MainFrameCore;

// Which pane the commands work on: the selected project or the selected rows.
enum class FocusedPane { ProjectTree = 1, FileList = 2 };

// What the enable rules look at. The frame fills it from the session, the busy level, the open
// modeless dialogs and the selection just before the menus and the toolbar are updated.
struct CommandContext
{
    bool loggedIn = false;
    bool busy = false;
    FocusedPane pane = FocusedPane::ProjectTree;

    // Capabilities announced by the login reply.
    bool extendedBuild = false;
    bool bugTracking = false;

    // The selected project of the tree.
    bool projectSelected = false;
    bool projectHasWorkingFolder = false;
    bool workingFolderExists = false;
    bool projectCloaked = false;
    bool projectDeploy = false;

    // The selected rows of the file list.
    int selectedRows = 0;
    bool someSelectedNotCheckedOutHereAndNotPinned = false;
    bool someSelectedCheckedOutByUser = false;
    bool someSelectedShared = false;
    bool oneRowNotCheckedOutByUser = false;  // exactly one row, not checked out by this user
    bool oneRowWorkingFileExists = false;    // exactly one row whose working file exists
    bool oneRowMergeable = false;            // exactly one row with a local edit of an old version

    // Modeless dialogs that allow only one instance.
    bool historyOpen = false;
    bool propertiesOpen = false;
    bool shareOpen = false;
    bool searchResultsOpen = false;
};

// The rule that decides whether a command is enabled; one per row of the command table.
enum class EnableRule {
    Always,
    Idle,
    LoggedInAndBusy,
    LoggedInIdle,
    ProjectSelectedIdle,
    OneRowInFocusedList,
    ListAtLeastOneRow,
    ListOneRowNotCheckedOutByUser,
    PropertiesClosedListOneRow,
    ListSomeCheckOutable,
    ListSomeCheckedOutByUser,
    ShareClosed,
    ExtendedBuildListSomeShared,
    WorkingFolderExists,
    ProjectHasWorkingFolder,
    SearchResultsClosed,
    HistoryClosedListOneRow,
    DifferencesAvailable,
    MergeAvailable,
    TreeFocused,
    ProjectDeploys,
    BugTrackingSupported,
    ExtendedBuild,
    OneRowSelected,
};

// The top-level menu a command is placed in; None for toolbar-only and context-only commands.
enum class MenuPlace { None, File, View, Source, Tools, ToolsMerge, Help };

// One command of the client: id, menu text (with its accelerator hint after a tab), key,
// handler, enable rule and place. Commands whose work is not built yet have a null handler.
struct CommandSpec
{
    CommandId id;
    const char *menuText;
    const char *key;  // Qt key sequence text, empty for none
    void (MainFrameCore::*handler)();
    EnableRule rule;
    MenuPlace place;
    bool separatorBefore = false;
};

// Every command in the order of the frame's menu.
std::span<const CommandSpec> CommandTable();
const CommandSpec *FindCommand(CommandId id);

bool IsCommandEnabled(EnableRule rule, const CommandContext &context);
// The menu text of a command in the given state (some commands change their text).
std::string CommandText(const CommandSpec &command, const CommandContext &context);

// The toolbar's 24 slots in order; 0 marks a separator.
std::span<const CommandId> ToolbarSlots();
