// The 25 exports of the provider interface: thin. Each checks the pointers and counts it is
// given, copies into the environment's buffers within their sizes, and turns any exception into
// the non-specific error: nothing may unwind into the environment.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt_prompts.h"
#include "scc_api.h"
#include "scc_app.h"
#include "scc_file_types.h"
#include "scc_provider.h"
#include "scc_session.h"
#include "script_file_prompts.h"

#define SCC_EXPORT extern "C" __attribute__((visibility("default")))

namespace scc {
namespace {

// The plug-in's one application object and the prompts it answers through, built when the
// library is loaded and gone when it is unloaded.
struct Plugin {
  Plugin() : prompts(MakePrompts()), previous(ui::InstallPrompts(prompts.get())) {}
  ~Plugin() {
    app.reset();
    ui::InstallPrompts(previous);
  }

  static std::unique_ptr<ui::Prompts> MakePrompts() {
    const char* script = std::getenv(kPromptScriptVariable);
    if (script && *script) return std::make_unique<ScriptFilePrompts>(script);
    return std::make_unique<ui::QtPrompts>();
  }

  std::unique_ptr<ui::Prompts> prompts;
  ui::Prompts* previous;
  std::unique_ptr<CSccApp> app = std::make_unique<CSccApp>();
  std::atomic<int> contexts{0};
};

Plugin thePlugin;

CSccApp& App() { return *thePlugin.app; }

void CopyOut(char* target, const std::string& text, size_t size) {
  if (!target || size == 0) return;
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(target, text.data(), length);
  target[length] = '\0';
}

std::string In(const char* text, size_t limit = kPathLength) {
  return text ? std::string(text, strnlen(text, limit)) : std::string();
}

CSccContext* Context(void* context) { return static_cast<CSccContext*>(context); }

// The names of an array the environment passed; false for a negative count, a missing array or
// a missing name.
bool Names(SccLong count, const char** names, std::vector<std::string>& out) {
  if (count < 0 || (count > 0 && !names)) return false;
  out.clear();
  for (SccLong i = 0; i < count; ++i) {
    if (!names[i]) return false;
    out.push_back(In(names[i]));
  }
  return true;
}

template <typename Work>
SccResult Guarded(Work work) {
  try {
    return work();
  } catch (...) {
    return kNonSpecificError;
  }
}

// A file command of the session: the names checked and copied, the work run under the global
// lock with the reconnect offered while the session is found disconnected, then `after` outside
// the lock.
template <typename Work>
SccResult SessionCommand(void* context, SccLong count, const char** names, Work work,
                         const std::function<void()>& after = {}) {
  return Guarded([&] {
    std::vector<std::string> files;
    if (!Context(context) || !Names(count, names, files)) return kNonSpecificError;
    const SccResult result = RunWithReconnect(App(), *Context(context), [&] {
      return work(App().Session(), static_cast<const std::vector<std::string>&>(files));
    });
    if (after) after();
    return result;
  });
}

}  // namespace
}  // namespace scc

using namespace scc;

SCC_EXPORT SccLong SccGetVersion() { return kApiVersion; }

SCC_EXPORT SccResult SccInitialize(void** context, SccWindow window, const char* callerName,
                                   char* providerName, SccLong* capabilities, char* auxPathLabel,
                                   SccLong* checkoutCommentLength, SccLong* commentLength) {
  (void)callerName;
  return Guarded([&] {
    if (!context) return kNonSpecificError;
    App().Session().SetOwnerWindow(window);
    *context = new CSccContext();
    ++thePlugin.contexts;
    CopyOut(providerName, "Telvane", kNameLength);
    CopyOut(auxPathLabel, "服务器项目:", kNameLength);
    if (capabilities) *capabilities = kCapabilities;
    if (checkoutCommentLength) *checkoutCommentLength = kCheckoutCommentLength;
    if (commentLength) *commentLength = kCommentLength;
    return kOk;
  });
}

SCC_EXPORT SccResult SccUninitialize(void* context) {
  return Guarded([&] {
    if (!Context(context)) return kNonSpecificError;
    CloseProject(App(), *Context(context));
    delete Context(context);
    if (--thePlugin.contexts == 0) App().EndOfUse();
    return kOk;
  });
}

SCC_EXPORT SccResult SccOpenProject(void* context, SccWindow, char* user, char* projectName,
                                    const char* localProjectPath, char* auxPath,
                                    const char* comment, SccTextOutProc textOut, SccLong flags) {
  (void)comment;
  return Guarded([&] {
    if (!Context(context)) return kNonSpecificError;
    OpenProjectArgs args;
    args.user = In(user, kUserLength);
    args.projectName = In(projectName);
    args.localPath = In(localProjectPath);
    args.auxPath = In(auxPath);
    args.textOut = textOut;
    args.flags = flags;
    const SccResult result = OpenProject(App(), *Context(context), args);
    if (user) CopyOut(user, args.user, kUserLength);
    if (projectName) CopyOut(projectName, args.projectName, kPathLength);
    return result;
  });
}

SCC_EXPORT SccResult SccCloseProject(void* context) {
  return Guarded([&] {
    if (!Context(context)) return kNonSpecificError;
    return CloseProject(App(), *Context(context));
  });
}

SCC_EXPORT SccResult SccGetProjPath(void* context, SccWindow, char* user, char* projectName,
                                    char* localPath, char* auxPath, SccBool allowChangePath,
                                    SccBool* isNew) {
  return Guarded([&] {
    if (!Context(context) || !projectName || !localPath || !auxPath) return kNonSpecificError;
    ProjPathArgs args;
    args.user = In(user, kUserLength);
    args.projectName = In(projectName);
    args.localPath = In(localPath);
    args.auxPath = In(auxPath);
    args.allowChangePath = allowChangePath != 0;
    args.isNew = isNew && *isNew;
    const SccResult result = GetProjPath(App(), *Context(context), args);
    if (user) CopyOut(user, args.user, kUserLength);
    CopyOut(projectName, args.projectName, kPathLength);
    CopyOut(localPath, args.localPath, kPathLength);
    CopyOut(auxPath, args.auxPath, kPathLength);
    if (isNew) *isNew = args.isNew ? 1 : 0;
    return result;
  });
}

SCC_EXPORT SccResult SccQueryInfo(void* context, SccLong count, const char** names,
                                  SccLong* status) {
  return Guarded([&] {
    std::vector<std::string> files;
    if (!Context(context) || !Names(count, names, files) || (count > 0 && !status))
      return kNonSpecificError;
    std::vector<SccLong> found;
    const SccResult result = QueryInfo(App(), *Context(context), files, found);
    for (size_t i = 0; i < found.size(); ++i) status[i] = found[i];
    return result;
  });
}

SCC_EXPORT SccResult SccPopulateList(void* context, SccLong command, SccLong count,
                                     const char** names, SccPopulateProc populate,
                                     void* callerData, SccLong* status, SccLong options) {
  (void)command;
  return Guarded([&] {
    std::vector<std::string> files;
    if (!Context(context) || !Names(count, names, files) || !populate ||
        (count > 0 && !status && !(options & kOptionFolders)))
      return kNonSpecificError;
    std::vector<SccLong> found;
    const SccResult result = PopulateList(
        App(), *Context(context), files,
        [&](bool add, SccLong fileStatus, const std::string& name) {
          populate(callerData, add ? 1 : 0, fileStatus, name.c_str());
        },
        found, options);
    if (status)
      for (size_t i = 0; i < found.size() && i < files.size(); ++i) status[i] = found[i];
    return result;
  });
}

SCC_EXPORT SccResult SccWillCreateSccFile(void* context, SccLong count, const char** names,
                                          SccBool* flags) {
  (void)context;
  return Guarded([&] {
    if (count <= 0) return kOk;
    if (!names || !flags) return kNonSpecificError;
    for (SccLong i = 0; i < count; ++i)
      flags[i] = names[i] && IsSccBoundFileName(In(names[i])) ? 1 : 0;
    return kOk;
  });
}

SCC_EXPORT SccResult SccIsMultiCheckoutEnabled(void* context, SccBool* multiCheckout) {
  (void)context;
  if (multiCheckout) *multiCheckout = 1;
  return kOk;
}

SCC_EXPORT SccResult SccGetCommandOptions(void* context, SccWindow, SccLong command,
                                          void** options) {
  (void)context;
  return Guarded([&] { return CommandOptions(App(), command, options != nullptr); });
}

SCC_EXPORT SccResult SccAddFromScc(void*, SccWindow, SccLong*, const char***) { return kOk; }

SCC_EXPORT SccResult SccGetEvents(void*, char*, SccLong*, SccLong*) { return kOk; }

SCC_EXPORT SccResult SccSetOption(void*, SccLong, SccLong) { return kNotSupported; }

SCC_EXPORT SccResult SccRunScc(void*, SccWindow, SccLong, const char**) {
  return Guarded([] { return RunScc(App()); });
}

SCC_EXPORT SccResult SccGet(void* context, SccWindow, SccLong count, const char** names,
                            SccLong options, void*) {
  return SessionCommand(context, count, names, [&](CSccSession& session, auto& files) {
    const SccResult result = (options & kOptionFolders)
                                 ? session.GetFolders(Context(context), files, options)
                                 : session.GetFiles(Context(context), files);
    return result;
  }, [&] { App().Session().ShowMergeSummary(Context(context)); });
}

SCC_EXPORT SccResult SccCheckout(void* context, SccWindow, SccLong count, const char** names,
                                 const char*, SccLong, void*) {
  return SessionCommand(context, count, names, [&](CSccSession& session, auto& files) {
    return session.CheckoutFiles(Context(context), files);
  });
}

SCC_EXPORT SccResult SccUncheckout(void* context, SccWindow, SccLong count, const char** names,
                                   SccLong, void*) {
  return SessionCommand(context, count, names, [&](CSccSession& session, auto& files) {
    return session.UncheckoutFiles(Context(context), files);
  });
}

SCC_EXPORT SccResult SccCheckin(void* context, SccWindow, SccLong count, const char** names,
                                const char* comment, SccLong options, void*) {
  const std::string text = In(comment, kCommentLength + 1);
  return SessionCommand(context, count, names, [&](CSccSession& session, auto& files) {
    return session.CheckinFiles(Context(context), files, text, options);
  });
}

SCC_EXPORT SccResult SccAdd(void* context, SccWindow, SccLong count, const char** names,
                            const char* comment, SccLong* fileOptions, void*) {
  const std::string text = In(comment, kCommentLength + 1);
  std::vector<SccLong> options;
  if (fileOptions)
    for (SccLong i = 0; i < count; ++i) options.push_back(fileOptions[i]);
  return SessionCommand(context, count, names, [&](CSccSession& session, auto& files) {
    return session.AddFiles(Context(context), files, text, options);
  });
}

SCC_EXPORT SccResult SccRemove(void* context, SccWindow, SccLong count, const char** names,
                               const char*, SccLong, void*) {
  return SessionCommand(context, count, names, [&](CSccSession& session, auto& files) {
    return session.RemoveFiles(Context(context), files);
  });
}

SCC_EXPORT SccResult SccRename(void* context, SccWindow, const char* oldName,
                               const char* newName) {
  const char* names[] = {oldName, newName};
  return SessionCommand(context, 2, names, [&](CSccSession& session, auto& files) {
    return session.RenameFile(Context(context), files[0], files[1]);
  });
}

SCC_EXPORT SccResult SccDiff(void* context, SccWindow, const char* fileName, SccLong options,
                             void*) {
  return Guarded([&] {
    if (!Context(context) || !fileName) return kNonSpecificError;
    const std::string file = In(fileName);
    return RunWithReconnect(App(), *Context(context), [&] {
      return App().Session().DiffFile(Context(context), file, options);
    });
  });
}

SCC_EXPORT SccResult SccHistory(void* context, SccWindow, SccLong count, const char** names,
                                SccLong, void*) {
  return Guarded([&] {
    std::vector<std::string> files;
    if (!Context(context) || !Names(count, names, files)) return kNonSpecificError;
    return RunWithReconnect(App(), *Context(context), [&] {
      return App().Session().ShowHistory(Context(context), files);
    });
  });
}

SCC_EXPORT SccResult SccProperties(void* context, SccWindow, const char* fileName) {
  return Guarded([&] {
    if (!Context(context) || !fileName) return kNonSpecificError;
    const std::string file = In(fileName);
    return RunWithReconnect(App(), *Context(context), [&] {
      return App().Session().ShowProperties(Context(context), file);
    });
  });
}
