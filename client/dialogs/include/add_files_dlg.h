#pragma once

#include <string>
#include <vector>

#include "image_strip.h"
#include "tvn_dialog.h"

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Picks local files (or one folder) to add to a server project: a lazily filled folder tree, the
// chosen folder's files through a file-group filter, and the to-add list. OK asks for the comment.
class CAddFilesDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "144";
    enum ControlId : int {
        kIdFolders = 1005,
        kIdDrive = 1007,
        kIdFileType = 1008,
        kIdFiles = 1020,
        kIdToAdd = 1021,
        kIdAdd = 1022,
        kIdRemove = 1023,
        kIdCheckOutAfter = 1050,
    };

    struct Inputs
    {
        std::string workingFolder;
        std::string fileTypes;                   // the "File Types" setting
        std::vector<std::string> projectFiles;  // names the target project already has
    };

    explicit CAddFilesDlg(const Inputs &inputs, QWidget *parent = nullptr);

    // Results after OK: either files (full paths, in list order) or, with no file, one folder.
    std::string comment;
    bool recursive = false;
    std::string folderPath;
    std::vector<std::string> files;
    bool checkOutAfterAdding = false;

    // The local folder of a tree row.
    static std::string RowPath(const QTreeWidgetItem *row);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void ChooseDrive();
    void FillRow(QTreeWidgetItem *row);
    void OnExpanded(QTreeWidgetItem *row);
    void OnCollapsed(QTreeWidgetItem *row);
    void SelectFolder(const std::string &path);
    std::string CurrentFolder() const;
    void FillFileList();
    void AddSelected();
    void RemoveSelected();
    bool ChooseFolderInstead();
    bool ChooseFiles();

    const Inputs m_inputs;
    QTreeWidget *m_folders;
    // Local folders show the strip's plain folder, the picture an item without images of its own gets.
    const ImageStrip m_images;
    QComboBox *m_drive;
    QComboBox *m_fileType;
    QListWidget *m_files;
    QListWidget *m_toAdd;
};
