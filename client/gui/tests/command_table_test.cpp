// The enable rules of the command table against the states of the window.
#include <gtest/gtest.h>

#include <set>

#include "command_table.h"

namespace {

CommandContext LoggedInIdle()
{
    CommandContext c;
    c.loggedIn = true;
    return c;
}

struct Case
{
    const char *why;
    CommandId id;
    CommandContext context;
    bool enabled;
};

CommandContext With(CommandContext c, void (*change)(CommandContext &))
{
    change(c);
    return c;
}

TEST(CommandTable, EnableRules)
{
    const CommandContext loggedOut;
    const CommandContext idle = LoggedInIdle();
    const CommandContext busy = With(idle, [](CommandContext &c) { c.busy = true; });
    const CommandContext list = With(idle, [](CommandContext &c) { c.pane = FocusedPane::FileList; });
    const CommandContext listOneRow = With(list, [](CommandContext &c) { c.selectedRows = 1; });

    const Case cases[] = {
        {"connect needs only idleness", IdConnectToServer, loggedOut, true},
        {"connect is refused while busy", IdConnectToServer, busy, false},
        {"stop needs a running operation", IdStopOperation, idle, false},
        {"stop while busy", IdStopOperation, busy, true},
        {"stop without a session", IdStopOperation, With(loggedOut, [](CommandContext &c) { c.busy = true; }), false},
        {"add files logged in", IdAddFiles, idle, true},
        {"add files logged out", IdAddFiles, loggedOut, false},
        {"working folder needs a project, not a login",
         IdSetWorkingFolder, With(loggedOut, [](CommandContext &c) { c.projectSelected = true; }), true},
        {"working folder without a project", IdSetWorkingFolder, idle, false},
        {"view needs the list focused", IdViewFile, With(idle, [](CommandContext &c) { c.selectedRows = 1; }), false},
        {"view with one row", IdViewFile, listOneRow, true},
        {"view with two rows", IdViewFile, With(list, [](CommandContext &c) { c.selectedRows = 2; }), false},
        {"delete from the tree needs no rows", IdDelete, idle, true},
        {"delete from the list needs a row", IdDelete, list, false},
        {"rename of a file checked out by me", IdRename, listOneRow, false},
        {"rename of a file not checked out by me",
         IdRename, With(listOneRow, [](CommandContext &c) { c.oneRowNotCheckedOutByUser = true; }), true},
        {"properties while its dialog is open",
         IdProperties, With(idle, [](CommandContext &c) { c.propertiesOpen = true; }), false},
        {"check out of nothing check-outable", IdCheckOut, list, false},
        {"check out", IdCheckOut,
         With(list, [](CommandContext &c) { c.someSelectedNotCheckedOutHereAndNotPinned = true; }), true},
        {"check in of my check-out",
         IdCheckIn, With(list, [](CommandContext &c) { c.someSelectedCheckedOutByUser = true; }), true},
        {"undo without my check-out", IdUndoCheckOut, list, false},
        {"branch without the extended server", IdBranch, idle, false},
        {"branch on the extended server", IdBranch, With(idle, [](CommandContext &c) { c.extendedBuild = true; }), true},
        {"branch of unshared rows",
         IdBranch, With(list, [](CommandContext &c) { c.extendedBuild = true; }), false},
        {"explore an existing working folder", IdExploreWorkingFolder,
         With(loggedOut, [](CommandContext &c) { c.projectSelected = c.workingFolderExists = true; }), true},
        {"diff from the tree needs a working folder", IdShowDifferences, idle, false},
        {"diff of one row with a working file",
         IdShowDifferences, With(listOneRow, [](CommandContext &c) { c.oneRowWorkingFileExists = true; }), true},
        {"merge from the tree", IdShowMerge, With(idle, [](CommandContext &c) { c.oneRowMergeable = true; }), false},
        {"merge of a mergeable row", IdResolveStatus,
         With(listOneRow, [](CommandContext &c) { c.oneRowMergeable = true; }), true},
        {"cloak from the list", IdCloakProject, list, false},
        {"cloak from the tree", IdCloakProject, idle, true},
        {"deploy needs the deploy mark", IdWebDeploy, With(idle, [](CommandContext &c) { c.projectSelected = true; }), false},
        {"bugs need the server's support", IdMyOpenBugs, idle, false},
        {"password change needs the extended server", IdChangePassword, idle, false},
        {"history while its dialog is open",
         IdShowHistory, With(idle, [](CommandContext &c) { c.historyOpen = true; }), false},
        {"search while its results are open",
         IdStatusSearch, With(idle, [](CommandContext &c) { c.searchResultsOpen = true; }), false},
        {"clear log always", IdClearLog, busy, true},
        {"options always", IdOptions, loggedOut, true},
        {"toolbar view in the tree with one row",
         IdToolbarView, With(idle, [](CommandContext &c) { c.selectedRows = 1; }), true},
    };
    for (const Case &c : cases) {
        const CommandSpec *command = FindCommand(c.id);
        ASSERT_NE(command, nullptr) << c.why;
        EXPECT_EQ(IsCommandEnabled(command->rule, c.context), c.enabled) << c.why;
    }
}

TEST(CommandTable, EveryCommandOnceAndTheToolbarOnlyNamesCommands)
{
    std::set<int> ids;
    for (const CommandSpec &command : CommandTable())
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
    EXPECT_EQ(ids.size(), 39u);
    for (CommandId id : ToolbarSlots())
        EXPECT_TRUE(id == 0 || FindCommand(id)) << id;
}

TEST(CommandTable, TextsFollowTheFocusAndTheCloakMark)
{
    CommandContext c = LoggedInIdle();
    const CommandSpec &get = *FindCommand(IdGetLatestVersion);
    EXPECT_EQ(CommandText(get, c), "获取最近版本(&G)...");
    c.pane = FocusedPane::FileList;
    EXPECT_EQ(CommandText(get, c), "获取最近版本(&G)");
    const CommandSpec &cloak = *FindCommand(IdCloakProject);
    EXPECT_EQ(CommandText(cloak, c), "遮蔽项目(&C)");
    c.projectCloaked = true;
    EXPECT_EQ(CommandText(cloak, c), "不遮蔽项目(&U)");
}

}  // namespace
