#pragma once

// The client's command ids. They are the ids of the menu items, toolbar buttons and accelerators
// that the window system sends; the numbers stay fixed so that stored toolbar layouts and the
// context menus (which reuse them) keep their meaning.
enum CommandId : int {
    IdConnectToServer = 32771,
    IdAddFiles = 32773,
    IdSetWorkingFolder = 32774,
    IdRefreshFileList = 32775,
    IdGetLatestVersion = 32776,
    IdCheckOut = 32777,
    IdCheckIn = 32778,
    IdUndoCheckOut = 32779,
    IdShowHistory = 32780,
    IdShowDifferences = 32781,
    IdRefreshProjectTree = 32783,
    IdCreateProject = 32806,
    IdOptions = 32809,
    IdAbout = 32814,
    IdLabel = 32817,
    IdDelete = 32820,
    IdRename = 32821,
    IdShare = 32830,
    IdUserGuide = 32834,
    IdSupport = 32836,
    IdViewFile = 32837,
    IdEditFile = 32838,
    IdWebDeploy = 32841,
    IdCloakProject = 32843,
    IdBranch = 32844,
    IdToolbarView = 32848,
    IdToolbarEdit = 32850,
    IdChangePassword = 32851,
    IdClearLog = 32852,
    IdProperties = 32853,
    IdExploreWorkingFolder = 32861,
    IdCopyWorkingFolder = 32864,
    IdMove = 32871,
    IdStatusSearch = 32872,
    IdStopOperation = 32873,
    IdShowMerge = 32875,
    IdResolveStatus = 32876,
    IdMyOpenBugs = 32880,
    IdExit = 57665,
};

// Alternative texts of the get-latest command, chosen by the focused pane.
inline constexpr char kGetLatestTextForProject[] = "获取最近版本(&G)...";  // string 61448
inline constexpr char kGetLatestTextForFiles[] = "获取最近版本(&G)";       // string 61447
inline constexpr char kUncloakProjectText[] = "不遮蔽项目(&U)";
inline constexpr char kCloakProjectText[] = "遮蔽项目(&C)";
