#pragma once

#include <functional>
#include <string>

#include "project_tree.h"
#include "tvn_dialog.h"

class CTarvProjectView;
class QLabel;

// "Telvane - 添加/连接到服务器项目": the server's projects, a new sub-project's name and the
// local working folder, for the environment's question for a project path. The dialog shows a
// copy of the session's tree, so the session's own stays untouched while the dialog is open.
class CProjectBrowseDlg : public TvnDialog {
  Q_OBJECT

 public:
  static constexpr char kTemplateId[] = "132";
  enum ControlId : int {
    kIdTree = 1002,
    kIdSelectedPath = 1006,
    kIdProjectName = 1000,
    kIdWorkingFolder = 1008,
    kIdBrowse = 1009,
    kIdRefresh = 1011,
  };

  struct Inputs {
    // Copies the session's tree into the dialog's (under the session's lock).
    std::function<void(tvn::ProjectTree&)> copyTree;
    // Downloads the tree again; false when that failed.
    std::function<bool()> refreshTree;
    std::string projectName;
    std::string workingFolder;
    bool workingFolderEditable = false;
    bool newProjectAllowed = false;
  };

  explicit CProjectBrowseDlg(Inputs inputs, QWidget* parent = nullptr);
  ~CProjectBrowseDlg() override;

  // After OK.
  std::string selectedPath;
  std::string projectName;
  std::string workingFolder;

 protected:
  void OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;
  void OnOK() override;

 private:
  void CopyTree();
  void OnSelectionChanged();
  void OnRefresh();

  Inputs m_inputs;
  tvn::ProjectTree m_tree;
  CTarvProjectView* m_view;
  QLabel* m_pathLabel;
};

inline constexpr char kRefreshFailedText[] = "更新项目树失败.";
