#include "plxmgui_assert.h"

#include <QtGlobal>

namespace plxmgui {

void ReportAssertion(const char* condition, const char* file, int line) {
  qCritical("Assertion failed: %s, file %s, line %d", condition, file, line);
}

}  // namespace plxmgui
