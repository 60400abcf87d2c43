// scc_host: a stand-in for a development environment. It loads the plug-in with dlopen, calls
// its exports from a script of lines, records the callbacks the plug-in makes and prints every
// result, so that tests and people can drive the plug-in without an environment.
//
//   scc_host [--library PATH] [SCRIPT]      (the script is read from standard input without one)
//
// The library defaults to ../lib/libTvnScc.so beside the program. One call per line; words are
// separated by blanks, "-" is an empty text, and "\s" in a word stands for a blank:
//   init | init-null                     SccInitialize with every out-argument, or none
//   uninit | close | version | multi | addfromscc | getevents | runscc
//   open USER PROJECT LOCAL AUX FLAGS    SccOpenProject (FLAGS decimal or 0x hex)
//   projpath USER PROJECT LOCAL AUX ALLOWCHANGE NEW
//   queryinfo FILE...                    SccQueryInfo
//   populate OPTIONS FILE...             SccPopulateList (the command is "get")
//   willcreate NAME...                   SccWillCreateSccFile
//   setoption OPTION VALUE | cmdoptions COMMAND with|without
//   get | checkout | uncheckout | checkin | add | remove | history FILE...
//   rename OLD NEW | diff FILE | properties FILE
//   options N | comment TEXT...          the options (each file's, for add) and the comment of
//                                        the file commands that follow
//   echo TEXT...                         prints the text (a marker for whoever reads along)
//   wait-for PATH                        waits until PATH exists (at most a minute)
// Lines starting with # are skipped. The plug-in's prompts are answered from the file named by
// TVNSCC_PROMPT_SCRIPT when that is set (see the plug-in's script_file_prompts.h).
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "scc_api.h"

namespace {

constexpr int kBuffer = 300;

struct Exports {
  void* library = nullptr;
  template <typename Function>
  Function Get(const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
  }
};

std::string Word(const std::string& word) {
  if (word == "-") return {};
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '\\' && i + 1 < word.size() && word[i + 1] == 's') {
      out += ' ';
      ++i;
    } else {
      out += word[i];
    }
  }
  return out;
}

SccLong Number(const std::string& text) { return static_cast<SccLong>(std::strtol(text.c_str(), nullptr, 0)); }

std::string Hex(SccLong value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

SccLong TextOut(const char* text, SccLong type) {
  std::printf("textout %d %s\n", static_cast<int>(type), text ? text : "(null)");
  return 0;
}

SccBool Populate(void* callerData, SccBool add, SccLong status, const char* name) {
  ++*static_cast<int*>(callerData);
  std::printf("populate add=%d status=%s %s\n", static_cast<int>(add), Hex(status).c_str(),
              name ? name : "(null)");
  return 1;
}

class Host {
 public:
  explicit Host(void* library) { exports_.library = library; }

  // False for an unknown call.
  bool Run(const std::vector<std::string>& words);

 private:
  std::vector<const char*> Names(const std::vector<std::string>& words, size_t from) {
    names_.assign(words.begin() + static_cast<long>(from), words.end());
    for (std::string& name : names_) name = Word(name);
    std::vector<const char*> pointers;
    for (const std::string& name : names_) pointers.push_back(name.c_str());
    return pointers;
  }
  void Result(const char* name, SccResult result) {
    std::printf("%s -> %d\n", name, static_cast<int>(result));
  }

  Exports exports_;
  void* context_ = nullptr;
  std::vector<std::string> names_;
  SccLong options_ = 0;
  std::string comment_;
};

bool Host::Run(const std::vector<std::string>& words) {
  const std::string& call = words[0];
  auto arg = [&](size_t i) { return i < words.size() ? Word(words[i]) : std::string(); };
  if (call == "init" || call == "init-null") {
    using Fn = SccResult (*)(void**, SccWindow, const char*, char*, SccLong*, char*, SccLong*,
                             SccLong*);
    char provider[kBuffer] = "", label[kBuffer] = "";
    SccLong caps = 0, checkoutComment = 0, comment = 0;
    const bool all = call == "init";
    const SccResult result = exports_.Get<Fn>("SccInitialize")(
        &context_, nullptr, "scc_host", all ? provider : nullptr, all ? &caps : nullptr,
        all ? label : nullptr, all ? &checkoutComment : nullptr, all ? &comment : nullptr);
    Result("SccInitialize", result);
    std::printf("context %s\n", context_ ? "set" : "null");
    if (all)
      std::printf("provider=%s caps=%s label=%s checkoutComment=%d comment=%d\n", provider,
                  Hex(caps).c_str(), label, static_cast<int>(checkoutComment),
                  static_cast<int>(comment));
  } else if (call == "uninit") {
    Result("SccUninitialize", exports_.Get<SccResult (*)(void*)>("SccUninitialize")(context_));
    context_ = nullptr;
  } else if (call == "close") {
    Result("SccCloseProject", exports_.Get<SccResult (*)(void*)>("SccCloseProject")(context_));
  } else if (call == "version") {
    std::printf("SccGetVersion -> %s\n", Hex(exports_.Get<SccLong (*)()>("SccGetVersion")()).c_str());
  } else if (call == "open") {
    using Fn = SccResult (*)(void*, SccWindow, char*, char*, const char*, char*, const char*,
                             SccTextOutProc, SccLong);
    char user[kBuffer], project[kBuffer], aux[kBuffer];
    std::snprintf(user, sizeof user, "%s", arg(1).c_str());
    std::snprintf(project, sizeof project, "%s", arg(2).c_str());
    const std::string local = arg(3);
    std::snprintf(aux, sizeof aux, "%s", arg(4).c_str());
    const SccResult result = exports_.Get<Fn>("SccOpenProject")(
        context_, nullptr, user, project, local.c_str(), aux, "", TextOut, Number(arg(5)));
    Result("SccOpenProject", result);
    std::printf("user=%s project=%s\n", user, project);
  } else if (call == "projpath") {
    using Fn = SccResult (*)(void*, SccWindow, char*, char*, char*, char*, SccBool, SccBool*);
    char user[kBuffer], project[kBuffer], local[kBuffer], aux[kBuffer];
    std::snprintf(user, sizeof user, "%s", arg(1).c_str());
    std::snprintf(project, sizeof project, "%s", arg(2).c_str());
    std::snprintf(local, sizeof local, "%s", arg(3).c_str());
    std::snprintf(aux, sizeof aux, "%s", arg(4).c_str());
    SccBool isNew = Number(arg(6));
    const SccResult result = exports_.Get<Fn>("SccGetProjPath")(context_, nullptr, user, project,
                                                                local, aux, Number(arg(5)), &isNew);
    Result("SccGetProjPath", result);
    std::printf("user=%s project=%s local=%s aux=%s new=%d\n", user, project, local, aux,
                static_cast<int>(isNew));
  } else if (call == "queryinfo") {
    using Fn = SccResult (*)(void*, SccLong, const char**, SccLong*);
    auto names = Names(words, 1);
    std::vector<SccLong> status(names.size(), -1);
    Result("SccQueryInfo", exports_.Get<Fn>("SccQueryInfo")(context_, static_cast<SccLong>(names.size()),
                                                            names.data(), status.data()));
    for (size_t i = 0; i < names.size(); ++i)
      std::printf("status %s %s\n", Hex(status[i]).c_str(), names[i]);
  } else if (call == "populate") {
    using Fn = SccResult (*)(void*, SccLong, SccLong, const char**, SccPopulateProc, void*,
                             SccLong*, SccLong);
    auto names = Names(words, 2);
    std::vector<SccLong> status(names.size(), -1);
    int calls = 0;
    const SccResult result = exports_.Get<Fn>("SccPopulateList")(
        context_, 0, static_cast<SccLong>(names.size()), names.data(), Populate, &calls,
        status.data(), Number(arg(1)));
    Result("SccPopulateList", result);
    for (size_t i = 0; i < names.size(); ++i)
      std::printf("status %s %s\n", Hex(status[i]).c_str(), names[i]);
  } else if (call == "willcreate") {
    using Fn = SccResult (*)(void*, SccLong, const char**, SccBool*);
    auto names = Names(words, 1);
    std::vector<SccBool> flags(names.size(), -1);
    Result("SccWillCreateSccFile", exports_.Get<Fn>("SccWillCreateSccFile")(
                                       context_, static_cast<SccLong>(names.size()), names.data(),
                                       flags.data()));
    for (size_t i = 0; i < names.size(); ++i)
      std::printf("flag %d %s\n", static_cast<int>(flags[i]), names[i]);
  } else if (call == "multi") {
    SccBool multi = -1;
    Result("SccIsMultiCheckoutEnabled",
           exports_.Get<SccResult (*)(void*, SccBool*)>("SccIsMultiCheckoutEnabled")(context_, &multi));
    std::printf("multi=%d\n", static_cast<int>(multi));
  } else if (call == "setoption") {
    Result("SccSetOption", exports_.Get<SccResult (*)(void*, SccLong, SccLong)>("SccSetOption")(
                               context_, Number(arg(1)), Number(arg(2))));
  } else if (call == "addfromscc") {
    SccLong count = 7;
    const char** names = nullptr;
    Result("SccAddFromScc",
           exports_.Get<SccResult (*)(void*, SccWindow, SccLong*, const char***)>("SccAddFromScc")(
               context_, nullptr, &count, &names));
    std::printf("count=%d names=%s\n", static_cast<int>(count), names ? "set" : "null");
  } else if (call == "getevents") {
    char name[kBuffer] = "unchanged";
    SccLong status = 7, remaining = 7;
    Result("SccGetEvents", exports_.Get<SccResult (*)(void*, char*, SccLong*, SccLong*)>(
                               "SccGetEvents")(context_, name, &status, &remaining));
    std::printf("name=%s status=%d remaining=%d\n", name, static_cast<int>(status),
                static_cast<int>(remaining));
  } else if (call == "cmdoptions") {
    void* options = nullptr;
    Result("SccGetCommandOptions",
           exports_.Get<SccResult (*)(void*, SccWindow, SccLong, void**)>("SccGetCommandOptions")(
               context_, nullptr, Number(arg(1)), arg(2) == "with" ? &options : nullptr));
  } else if (call == "runscc") {
    Result("SccRunScc", exports_.Get<SccResult (*)(void*, SccWindow, SccLong, const char**)>(
                            "SccRunScc")(context_, nullptr, 0, nullptr));
  } else if (call == "get" || call == "uncheckout" || call == "history") {
    using Fn = SccResult (*)(void*, SccWindow, SccLong, const char**, SccLong, void*);
    static const std::map<std::string, const char*> names = {
        {"get", "SccGet"}, {"uncheckout", "SccUncheckout"}, {"history", "SccHistory"}};
    auto files = Names(words, 1);
    Result(names.at(call), exports_.Get<Fn>(names.at(call))(
                               context_, nullptr, static_cast<SccLong>(files.size()),
                               files.data(), options_, nullptr));
  } else if (call == "checkout" || call == "checkin" || call == "remove") {
    using Fn = SccResult (*)(void*, SccWindow, SccLong, const char**, const char*, SccLong, void*);
    static const std::map<std::string, const char*> names = {
        {"checkout", "SccCheckout"}, {"checkin", "SccCheckin"}, {"remove", "SccRemove"}};
    auto files = Names(words, 1);
    Result(names.at(call), exports_.Get<Fn>(names.at(call))(
                               context_, nullptr, static_cast<SccLong>(files.size()),
                               files.data(), comment_.c_str(), options_, nullptr));
  } else if (call == "add") {
    using Fn = SccResult (*)(void*, SccWindow, SccLong, const char**, const char*, SccLong*, void*);
    auto files = Names(words, 1);
    std::vector<SccLong> options(files.size(), options_);
    Result("SccAdd", exports_.Get<Fn>("SccAdd")(context_, nullptr,
                                                static_cast<SccLong>(files.size()), files.data(),
                                                comment_.c_str(), options.data(), nullptr));
  } else if (call == "options") {
    options_ = Number(arg(1));
  } else if (call == "comment") {
    comment_.clear();
    for (size_t i = 1; i < words.size(); ++i) comment_ += (i > 1 ? " " : "") + Word(words[i]);
  } else if (call == "rename") {
    using Fn = SccResult (*)(void*, SccWindow, const char*, const char*);
    Result("SccRename", exports_.Get<Fn>("SccRename")(context_, nullptr, arg(1).c_str(),
                                                      arg(2).c_str()));
  } else if (call == "diff") {
    using Fn = SccResult (*)(void*, SccWindow, const char*, SccLong, void*);
    Result("SccDiff", exports_.Get<Fn>("SccDiff")(context_, nullptr, arg(1).c_str(), options_,
                                                  nullptr));
  } else if (call == "properties") {
    using Fn = SccResult (*)(void*, SccWindow, const char*);
    Result("SccProperties", exports_.Get<Fn>("SccProperties")(context_, nullptr, arg(1).c_str()));
  } else if (call == "echo") {
    std::string text;
    for (size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
    std::printf("%s\n", text.c_str());
  } else if (call == "wait-for") {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (access(arg(1).c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } else {
    return false;
  }
  std::fflush(stdout);
  return true;
}

std::string DefaultLibrary(const char* program) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path = length > 0 ? std::string(self, static_cast<size_t>(length)) : program;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  return folder + "/../lib/libTvnScc.so";
}

}  // namespace

int main(int argc, char** argv) {
  std::string library = DefaultLibrary(argv[0]);
  std::string scriptFile;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc)
      library = argv[++i];
    else
      scriptFile = argv[i];
  }
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "scc_host: %s\n", dlerror());
    return 2;
  }
  std::ifstream file;
  if (!scriptFile.empty()) {
    file.open(scriptFile);
    if (!file) {
      std::fprintf(stderr, "scc_host: cannot read %s\n", scriptFile.c_str());
      return 2;
    }
  }
  std::istream& script = scriptFile.empty() ? std::cin : file;
  int status = 0;
  {
    Host host(handle);
    std::string line;
    while (std::getline(script, line)) {
      std::istringstream split(line);
      std::vector<std::string> words;
      for (std::string word; split >> word;) words.push_back(word);
      if (words.empty() || words[0][0] == '#') continue;
      if (!host.Run(words)) {
        std::fprintf(stderr, "scc_host: unknown call: %s\n", words[0].c_str());
        status = 1;
      }
    }
  }
  std::fflush(stdout);
  dlclose(handle);
  return status;
}
