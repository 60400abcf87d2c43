#pragma once

#include <functional>

#include "tvn_property_sheet.h"

namespace scc {
class CSccApp;
}

// The plug-in's options sheet. Its classes carry the names of the graphical client's sheet,
// which lives in its own namespace; both may be linked into one program.
namespace scc_options {

// What the pages need besides the application's settings.
struct SheetContext {
  bool serverAllowsCompression = false;  // the connected server's protocol is above 1.0
  // Run by the general and view pages' OK: the periods of the timers may have changed.
  std::function<void()> restartTimers;
};

class COptionsDlg : public TvnPropertySheet {
 public:
  // Template ids of the pages, in tab order; each page's objectName.
  static constexpr const char* kPageIds[] = {"159", "160", "161", "168", "172"};

  COptionsDlg(scc::CSccApp& app, const SheetContext& context, QWidget* parent = nullptr);
};

}  // namespace scc_options
