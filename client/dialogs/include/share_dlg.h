#pragma once

#include <memory>
#include <string>

#include "image_strip.h"
#include "project_tree.h"
#include "tvn_dialog.h"

class CShareDlg;
class QComboBox;
class QListWidget;
class QTreeWidget;
class WireMessage;

// What the share dialog asks of the window that opened it.
class ShareDlgHost
{
public:
    virtual ~ShareDlgHost() = default;
    // Asks for the file list of a project not listed yet; the reply comes back through
    // CShareDlg::OnProjectListing.
    virtual void RequestProjectListing(const std::string &projectPath) = 0;
    // Sends one share request inside its own operation.
    virtual void SendShareRequest(std::unique_ptr<WireMessage> request) = 0;
    virtual void ShareDialogClosed(CShareDlg &dialog) = 0;
};

// Shares files, or a whole project, into the target project. Modeless, with its own copy of the
// project tree, whose file lists it fills from listing replies while it is open.
class CShareDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "156";
    enum ControlId : int {
        kIdProjects = 1005,
        kIdFileType = 1008,
        kIdFiles = 1020,
        kIdAdd = 1022,
        kIdRemove = 1023,
        kIdToShare = 1021,
        kIdBranchAfterShare = 1050,
        kIdRecursive = 1009,
    };

    struct Inputs
    {
        std::string targetPath;
        bool extendedBuild = false;  // the login carried "Extended-Build"
    };

    CShareDlg(ShareDlgHost &host, const tvn::ProjectTree &sourceTree, const Inputs &inputs,
              QWidget *parent = nullptr);

    // A file list (202) or permission refusal (421) for a request this dialog made.
    void OnProjectListing(const WireMessage &reply, const WireMessage &request);

    static constexpr char kRecursiveIntoItselfMessage[] = "不能递归分享项目到子项目。";

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnProjectSelected();
    void FillFileList();
    void AddSelected();
    void RemoveSelected();
    bool ShareSelectedProject(bool recursive, bool branch);
    std::string SelectedProjectPath() const;
    void Finish(int result);

    ShareDlgHost &m_host;
    tvn::ProjectTree m_tree;
    const ImageStrip m_images;
    const Inputs m_inputs;
    tvn::ProjectTreeItem *m_selected = nullptr;
    QTreeWidget *m_projects;
    QComboBox *m_fileType;
    QListWidget *m_files;
    QListWidget *m_toShare;
};
