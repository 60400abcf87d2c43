#include "scc_options_dlg.h"

#include "opts_file_tab.h"
#include "proxy_tab.h"
#include "scc_app.h"
#include "scc_general_tab.h"
#include "scc_programs_tab.h"
#include "scc_view_tab.h"

namespace scc_options {

COptionsDlg::COptionsDlg(scc::CSccApp& app, const SheetContext& context, QWidget* parent)
    : TvnPropertySheet("选项", parent) {
  setObjectName("OptionsSheet");
  AddPage(new CGeneralTab(app, context));
  AddPage(new CViewTab(app.settings, context));
  AddPage(new COptsFileTab(app.settings));
  // The proxy page edits the same three settings the same way as the client's.
  AddPage(new client_options::CProxyTab(app.settings));
  AddPage(new CProgramsTab(app.settings));
}

}  // namespace scc_options
