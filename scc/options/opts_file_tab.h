#pragma once

#include <string>

#include "options_page.h"
#include "switch_controls.h"

namespace scc_options {

// Check-out and undo copies, local file times and the handling of modified local files.
class COptsFileTab : public client_options::COptionsPage {
 public:
  static constexpr char kTemplateId[] = "161";
  enum ControlId : int {
    kIdKeepCheckedOut = 1051,
    kIdDontReplaceLocalCopy = 1050,
    kIdDontReplaceDuringUndo = 1052,
    kIdMakeReadOnly = 1080,
    kIdSetTime = 1059,
    kIdModifiedFiles = 1013,
    kIdPromptForModified = 1012,
    kIdIgnoreEdited = 1017,
  };

  explicit COptsFileTab(ClientSettings& settings, QWidget* parent = nullptr);

  void OnOK() override;

  // The item of the modified-files list a stored "Handle Modified Local Files" selects: the
  // plug-in's texts, the graphical client's ("覆盖", "不覆盖, 稍后合并") and, for anything else,
  // the first item that begins with it; -1 when none.
  static int ModifiedItemOf(const std::string& stored);

 protected:
  void OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

 private:
  client_options::SwitchValues m_switches;
  int m_setTimeIndex;
  int m_modifiedIndex;
};

}  // namespace scc_options
