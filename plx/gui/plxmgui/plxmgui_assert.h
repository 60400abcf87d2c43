#pragma once

namespace plxmgui {

// A programming error (a bad panel number, an unsupported command): reported with the source
// file and the condition, after which the caller goes on with its fallback, so a host never
// loses its windows to a mistake of the tool.
void ReportAssertion(const char* condition, const char* file, int line);

}  // namespace plxmgui

// True when the condition holds; otherwise reports it and yields false.
#define PLXMGUI_ASSERT(condition) \
  ((condition) ? true : (plxmgui::ReportAssertion(#condition, __FILE_NAME__, __LINE__), false))
