#pragma once

#include <string>

#include "options_page.h"
#include "scc_options_dlg.h"
#include "switch_controls.h"

namespace scc_options {

// Keep-alive, compression, the automatic connection and where status texts go.
class CGeneralTab : public client_options::COptionsPage {
 public:
  static constexpr char kTemplateId[] = "159";
  enum ControlId : int {
    kIdSendKeepAlive = 1089,
    kIdKeepAliveMinutes = 1090,
    kIdEvery = 1030,
    kIdMinutes = 1032,
    kIdUseCompression = 1048,
    kIdAutoConnect = 1010,
    kIdOutputStatus = 1015,
  };

  CGeneralTab(scc::CSccApp& app, const SheetContext& context, QWidget* parent = nullptr);

  void OnOK() override;

  // The item of the output list a stored "Output Status Messages" selects: the stored texts,
  // the texts of the list itself (which an earlier plug-in stored) and, for anything else, the
  // first item that begins with it; -1 when none.
  static int OutputItemOf(const std::string& stored);

 protected:
  void OnInitDialog() override;
  void DoDataExchange(DataExchange& exchange) override;

 private:
  scc::CSccApp& m_app;
  SheetContext m_context;
  client_options::SwitchValues m_switches;
  int m_keepAliveMinutes;
  int m_outputIndex;
};

}  // namespace scc_options
