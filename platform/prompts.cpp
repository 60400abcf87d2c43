#include "platform/prompts.h"

#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {

Prompts* installed = nullptr;

}  // namespace

Prompts& CurrentPrompts() {
  if (!installed) {
    // A question nobody can answer: better a loud stop at the first one than a window that the
    // program never meant to own, or an answer made up here.
    std::fputs("no prompts installed: ui::InstallPrompts must run before the first prompt\n",
               stderr);
    std::abort();
  }
  return *installed;
}

Prompts* InstallPrompts(Prompts* prompts) {
  Prompts* previous = installed;
  installed = prompts;
  return previous;
}

}  // namespace ui
