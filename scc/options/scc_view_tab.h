#pragma once

#include "options_page.h"
#include "scc_options_dlg.h"
#include "switch_controls.h"

namespace scc_options {

// The automatic refresh of the file lists and the pin status.
class CViewTab : public client_options::COptionsPage {
 public:
  static constexpr char kTemplateId[] = "160";
  enum ControlId : int {
    kIdUpdateFileList = 1029,
    kIdEvery = 1030,
    kIdUpdateMinutes = 1031,
    kIdMinutes = 1032,
    kIdDisplayPinStatus = 1050,
  };

  CViewTab(ClientSettings& settings, const SheetContext& context, QWidget* parent = nullptr);

  void OnOK() override;

 protected:
  void OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

 private:
  SheetContext m_context;
  client_options::SwitchValues m_switches;
  int m_updateMinutes;
};

}  // namespace scc_options
