#pragma once

#include <QMainWindow>

#include <map>
#include <memory>

#include "command_ids.h"
#include "frame_view.h"
#include "main_frame_core.h"

class CClientApp;
class CTarvFileView;
class CTarvMessageView;
class CTarvProjectView;
class QAction;
class QSplitter;

// The client's one top-level window: menus and toolbar from the command table, the project tree
// and the file list side by side above the message log. It shows what its MainFrameCore decides
// and forwards the user's actions to it.
class CMainFrame : public QMainWindow, public FrameView
{
public:
    explicit CMainFrame(CClientApp &app);
    ~CMainFrame() override;

    MainFrameCore &Core() { return *m_core; }
    CTarvMessageView &MessageView() { return *m_messageView; }
    CTarvProjectView &ProjectView() { return *m_projectView; }
    CTarvFileView &FileView() { return *m_fileView; }
    QAction *Action(CommandId id) const;

    // FrameView
    void AppendLogLine(const std::string &text) override;
    void ClearLog() override;
    void SetLogLineLimit(int limit) override;
    void SetProgress(double fraction) override;
    void SetTitle(const std::string &title) override;
    void SetBusy(bool busy) override;
    void ClearViews() override;
    void ProjectTreeChanged() override;
    void SelectProjectPath(const std::string &path) override;
    std::string SelectedProjectPath() const override;
    void EmptyFileList() override;
    void FillFileList(const tvn::ProjectNode &node, const std::string &workingFolder,
                      const std::string &project) override;
    void UpdateFileRow(const tvn::FileEntry &entry, const std::string &workingFolder,
                       const std::string &project) override;
    void SetWorkingFolderLabel(const std::string &folder) override;
    std::vector<std::string> SelectedFileNames() const override;
    void ApplyViewSettings() override;
    void UpdateCommandStates() override;
    void CloseWindow() override;
    QWidget *DialogParent() override { return this; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateMenus();
    void CreateToolbar();
    void CreatePanes();
    void ApplyStoredGeometry();
    QAction *MakeAction(CommandId id);

    CClientApp &m_app;
    CTarvProjectView *m_projectView = nullptr;
    CTarvFileView *m_fileView = nullptr;
    CTarvMessageView *m_messageView = nullptr;
    QSplitter *m_outerSplitter = nullptr;
    QSplitter *m_innerSplitter = nullptr;
    std::map<CommandId, QAction *> m_actions;
    std::unique_ptr<MainFrameCore> m_core;
};
