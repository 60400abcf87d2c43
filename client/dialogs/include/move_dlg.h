#pragma once

#include <string>

#include "image_strip.h"
#include "project_tree.h"
#include "tvn_dialog.h"

class QTreeWidget;

// The project that a project or files are moved into, picked from a copy of the main window's
// project tree.
class CMoveDlg : public TvnDialog
{
    Q_OBJECT

public:
    static constexpr char kTemplateId[] = "194";
    enum ControlId : int { kIdTarget = 1190 };

    CMoveDlg(const tvn::ProjectTree &sourceTree, const std::string &currentProjectPath,
             QWidget *parent = nullptr);

    // Replaces the caption before the dialog is shown (moves of several items).
    void SetTitleText(const std::string &text) { m_titleText = text; }
    // The chosen project; empty until a project was selected.
    const std::string &GetTargetProject() const { return m_targetProject; }

protected:
    void OnInitDialog() override;
    void OnCancel() override;

private:
    void OnSelectionChanged();

    tvn::ProjectTree m_tree;
    const ImageStrip m_images;
    std::string m_currentProjectPath;
    std::string m_titleText;
    std::string m_targetProject;
    QTreeWidget *m_treeWidget;
};
