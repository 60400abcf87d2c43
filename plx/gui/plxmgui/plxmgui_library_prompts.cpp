// The shared library keeps its own copy of the prompt seam, apart from its host's: it answers
// its questions with the Qt form from the moment it is loaded. Tests link the static form of the
// library and install scripted prompts instead.
#include "platform/prompts.h"
#include "platform/qt_prompts.h"

namespace {

class LibraryPrompts {
 public:
  LibraryPrompts() { previous_ = ui::InstallPrompts(&prompts_); }
  ~LibraryPrompts() { ui::InstallPrompts(previous_); }
  LibraryPrompts(const LibraryPrompts&) = delete;
  LibraryPrompts& operator=(const LibraryPrompts&) = delete;

 private:
  ui::QtPrompts prompts_;
  ui::Prompts* previous_ = nullptr;
};

const LibraryPrompts libraryPrompts;

}  // namespace
