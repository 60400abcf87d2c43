#include "options_dlg.h"

#include <QTabWidget>

#include "command_tab.h"
#include "file_tab.h"
#include "file_types_tab.h"
#include "general_tab.h"
#include "programs_tab.h"
#include "proxy_tab.h"
#include "view_tab.h"

namespace client_options {

COptionsDlg::COptionsDlg(ClientSettings &settings, const OptionsContext &context, QWidget *parent)
    : TvnPropertySheet("Options", parent)
{
    setObjectName("OptionsSheet");
    AddPage(new CGeneralTab(settings, context));
    AddPage(new CViewTab(settings));
    AddPage(new CFileTab(settings));
    AddPage(new CProxyTab(settings));
    AddPage(new CProgramsTab(settings));
    AddPage(new CFileTypesTab(settings));
    AddPage(new CCommandDlg(settings));
    // Wide enough for every tab, so none hides behind the scroll arrows.
    Tabs()->setUsesScrollButtons(false);
}

}  // namespace client_options
