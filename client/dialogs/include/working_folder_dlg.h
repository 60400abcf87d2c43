#pragma once

#include <string>
#include <vector>

#include "image_strip.h"
#include "tvn_dialog.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// Chooses, or lets the user type, the local folder that becomes a project's working folder. The
// folder tree is read from the file system only as far as the user opens it. The drive list of
// other systems is the file system's root and the user's home folder here.
class CWorkingFolderDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "133";
    enum ControlId : int { kIdTree = 1005, kIdName = 1006, kIdDrive = 1007 };

    // `initialFolder` may be empty; `roots` replaces "/" and the home folder (for tests).
    explicit CWorkingFolderDlg(std::string initialFolder, QWidget *parent = nullptr,
                               std::vector<std::string> roots = {});

    // Set by OK: the folder typed or chosen, without a trailing separator; empty for none.
    std::string chosenFolder;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void ShowRoot(int index);
    void FillChildren(QTreeWidgetItem *item);
    void ShowSelectedPath();
    static std::string ItemPath(const QTreeWidgetItem *item);

    std::string m_initialFolder;
    std::vector<std::string> m_roots;
    QLineEdit *m_name;
    QComboBox *m_drives;
    QTreeWidget *m_tree;
    // Local folders show the strip's plain folder, the picture an item without images of its own gets.
    const ImageStrip m_images;
};
