#pragma once

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "share_dlg.h"

class MainFrameCore;
class WireMessage;

namespace tvn {
class ProjectNode;
}

// The commands that change the server's project tree or a file's place in it: add files and
// folders, create, delete, rename, move, label, share, branch, cloak and web deploy. Each checks
// its preconditions, asks its prompt and sends one request per item inside the operation bracket.
class AdminCommands : public ShareDlgHost
{
public:
    explicit AdminCommands(MainFrameCore &frame) : m_frame(frame) {}

    void OnAddFiles();
    void OnCreateProject();
    void OnDelete();
    void OnRename();
    void OnMove();
    void OnLabel();
    void OnShare();
    void OnBranch();
    void OnCloak();
    void OnWebDeploy();

    // One 104 with the local file; false (logged) when it cannot be read or is too large.
    bool SendAddFile(const std::string &localPath, const std::string &project, const std::string &fileName,
                     bool checkOutAfterAdding, const std::string &comment);
    void SendCreateProject(const std::string &comment, const std::string &parent, const std::string &name);
    // A 103 for the folder's project, then a 104 for each of its plain files and, with
    // `recursive`, the same for each sub-folder; links and special files are never followed.
    struct AddFolderOptions
    {
        std::string comment;
        bool recursive = false;
        bool checkOutAfterAdding = false;
    };
    void AddFolder(const std::string &localFolder, const std::string &project, const AddFolderOptions &options);
    // Local files and folders dropped on the tree (into the project under the drop) or on the file
    // list (into the selected project), in the order dropped: the folders' comment and recursion
    // are asked once and the files' comment once; Cancel ends the whole drop.
    void OnDropFiles(const std::vector<std::string> &localPaths, const std::string &project);
    void AddDroppedFiles(const std::string &localPath, const std::string &comment, const std::string &project);
    // A folder whose name is already a sub-project of `project` is refused, as the add command does.
    void AddDroppedFolder(const std::string &localFolder, const AddFolderOptions &options, const std::string &project);
    void SendBranchFile(const std::string &project, const std::string &fileName, const std::string &comment);
    // The branch of a project: every file its "Branch Files" listing names, with the comment
    // the command asked for.
    void BranchFiles(const tvn::ProjectNode &node, const std::string &project);
    // Hands the file-list replies of this class's cookies to it.
    void RegisterListWorkers();

    // The open share dialog, or null; listing replies for it are handed over while it is open.
    CShareDlg *ShareDialog() const { return m_shareDialog.data(); }

    // ShareDlgHost
    void RequestProjectListing(const std::string &projectPath) override;
    void SendShareRequest(std::unique_ptr<WireMessage> request) override;
    void ShareDialogClosed(CShareDlg &dialog) override;

    static constexpr char kAlreadyExistsSuffix[] = " - 已经存在";
    static constexpr char kDestroyQuestion[] = "销毁将无法撤销，信息将永久丢失! 要继续吗?";
    static constexpr char kDeleteQuestion[] = "删除所有指定项?";

private:
    enum class StateReload { No, Yes };
    // The bracket around one request; a request that cannot go out closes its level again.
    void Send(std::unique_ptr<WireMessage> request, StateReload reload);
    std::unique_ptr<WireMessage> NewItemRequest(int code, const std::string &project, const std::string *file) const;
    bool ListFocused() const;

    MainFrameCore &m_frame;
    QPointer<CShareDlg> m_shareDialog;
    std::string m_branchComment;
};
