#include "platform/prompts.h"

#include "platform/qt_prompts.h"

namespace ui {

namespace {

Prompts* installed = nullptr;

}  // namespace

Prompts& CurrentPrompts() {
  static QtPrompts qtPrompts;
  return installed ? *installed : qtPrompts;
}

Prompts* InstallPrompts(Prompts* prompts) {
  Prompts* previous = installed;
  installed = prompts;
  return previous;
}

}  // namespace ui
