#pragma once

#include <string>

#include "options_page.h"

namespace scc_options {

// The compare and the merge program.
class CProgramsTab : public client_options::COptionsPage {
 public:
  static constexpr char kTemplateId[] = "172";
  enum ControlId : int {
    kIdDiffProgram = 1061,
    kIdBrowseDiff = 1010,
    kIdMergeProgram = 1089,
    kIdBrowseMerge = 1090,
  };

  explicit CProgramsTab(ClientSettings& settings, QWidget* parent = nullptr);

  void OnOK() override;

 protected:
  void OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

 private:
  std::string m_diffProgram;
  std::string m_mergeProgram;
};

}  // namespace scc_options
