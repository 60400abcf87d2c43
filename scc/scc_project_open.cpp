// Opening and closing a project and choosing one: the exports that connect the session.
#include <sys/stat.h>

#include "aux_path.h"
#include "local_files.h"
#include "no_case.h"
#include "platform/prompts.h"
#include "project_browse_prompt.h"
#include "scc_app.h"
#include "scc_provider.h"
#include "scc_session.h"
#include "tree_paths.h"
#include "wire_codes.h"

namespace scc {

namespace {

using GlobalLock = std::unique_lock<std::recursive_timed_mutex>;

// The aux path and user name the environment passed, for the next connect.
void TakeEnvironmentServer(CSccApp& app, const std::string& auxPath, const std::string& user) {
  app.server.clear();
  app.portText.clear();
  app.database.clear();
  app.userName.clear();
  if (!auxPath.empty()) {
    AuxPathParts parts = ParseAuxPath(auxPath);
    if (!parts.server.empty() || !parts.auxPath.empty()) {
      app.server = parts.server;
      app.portText = parts.portText;
      app.database = parts.database;
      app.auxPath = parts.auxPath;
    }
  }
  if (!user.empty()) app.userName = user;
}

// The session's user name goes back to the environment when it logged in as someone else.
void CopyUserBack(const CSccSession& session, std::string& user) {
  if (!user.empty() && !tvn::EqualsNoCase(user, session.UserName()))
    user = session.UserName().substr(0, kUserLength - 1);
}

// A failed connect leaves no connection behind unless other projects still use it.
void DisconnectUnlessInUse(CSccSession& session) {
  if (session.OpenProjects().empty()) session.Disconnect();
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

SccResult OpenProject(CSccApp& app, CSccContext& context, OpenProjectArgs& args) {
  CSccSession& session = app.Session();
  session.SetTextOut(args.textOut);
  if (args.localPath.empty()) return kInvalidFilePath;
  context.localPath = args.localPath;
  context.project = ExtractQuotedText(args.projectName);
  if (context.project.rfind("$/", 0) != 0 && !(args.flags & kOpenCreateIfNew) &&
      (args.flags & kOpenSilently))
    return kUnknownProject;
  TakeEnvironmentServer(app, args.auxPath, args.user);

  SccResult result = kOk;
  {
    GlobalLock lock(app.GlobalLock());
    if (!session.IsConnected()) {
      result = session.Connect(&context, false);
      if (result == kOk) result = session.DownloadProjectTree(&context, false);
      if (result != kOk) {
        DisconnectUnlessInUse(session);
        return result;
      }
    }
    CopyUserBack(session, args.user);
    session.OpenProjects().push_back(&context);

    // With the create flag a missing project is expected (it is made below): its 401 is no error.
    const bool createIfNew = (args.flags & kOpenCreateIfNew) != 0;
    const int code = createIfNew ? session.ProbeFileList(&context, context.project)
                                 : session.GetFileList(&context, context.project);
    if (code == wire::FileList) {
      context.project = WithoutRootDoubleSlash(context.project);
      tvn::ProjectNode* node = tvn::FindProjectNode(session.Tree(), context.project);
      if (!node) {
        result = kProjectMissingFromTree;
      } else {
        const std::string oldFolder = tvn::GetWorkingFolderOfPath(session.Tree(), context.project);
        node->workingFolder = context.localPath;
        if (oldFolder.empty()) session.RefreshStateFile(context.project);
      }
    } else if (code == wire::NoSuchFileOrProject && createIfNew) {
      result = session.CreateProject(&context, context.project);
      if (result == kOk) {
        context.project = WithoutRootDoubleSlash(context.project);
        args.projectName = context.project;
        if (tvn::ProjectNode* node = tvn::FindProjectNode(session.Tree(), context.project))
          node->workingFolder = context.localPath;
      }
    } else {
      result = kUnknownProject;
    }
  }
  if (result != kOk) CloseProject(app, context);
  return result;
}

SccResult CloseProject(CSccApp& app, CSccContext& context) {
  GlobalLock lock(app.GlobalLock());
  CSccSession& session = app.Session();
  // Another open project keeps the connection, also when this context was never on the list.
  session.OpenProjects().remove(&context);
  if (session.OpenProjects().empty()) session.Disconnect();
  return kOk;
}

SccResult GetProjPath(CSccApp& app, CSccContext& context, ProjPathArgs& args) {
  CSccSession& session = app.Session();
  context.project = ExtractQuotedText(args.projectName);
  const size_t slash = context.project.rfind('/');
  const std::string initialName =
      slash == std::string::npos ? context.project : context.project.substr(slash + 1);
  TakeEnvironmentServer(app, args.auxPath, args.user);
  {
    GlobalLock lock(app.GlobalLock());
    if (!session.IsConnected()) {
      SccResult result = session.Connect(&context, false);
      if (result == kOk) {
        args.auxPath = FormatAuxPath(session.Server(), session.Port(), session.Database())
                           .substr(0, kPathLength - 1);
        app.auxPath = args.auxPath;
        result = session.DownloadProjectTree(&context, false);
      }
      if (result != kOk) {
        DisconnectUnlessInUse(session);
        return result;
      }
    }
    CopyUserBack(session, args.user);
  }

  // The dialog runs on the window thread without the lock: its refresh button takes the lock
  // for its own exchange, which it could not while this thread waited holding it.
  ProjectBrowseRequest request{initialName, args.localPath, args.allowChangePath, args.isNew};
  const auto answer = AskProjectBrowse(app, context, request);
  if (!answer) {
    GlobalLock lock(app.GlobalLock());
    DisconnectUnlessInUse(session);
    return kProjectSelectionCancelled;
  }
  std::string chosen = answer->selectedPath;
  if (!answer->projectName.empty()) chosen = tvn::JoinServerPath(chosen, answer->projectName);

  GlobalLock lock(app.GlobalLock());
  if (args.allowChangePath) {
    const std::string& folder = answer->workingFolder;
    if (folder.empty()) {
      args.localPath = tvn::GetWorkingFolderOfPath(session.Tree(), answer->selectedPath);
    } else {
      // Local paths compare exactly: a folder that differs in letter case is another folder.
      if (folder != args.localPath && !IsDirectory(folder)) {
        if (app.Ui().Message(folder + ": 目录不存在.  是否创建?",
                             ui::MbYesNoCancel | ui::MbIconQuestion) != ui::IdYes)
          return kAccessFailure;
        if (!tvn::CreateFolderPath(folder)) {
          session.ShowError(folder + ": 无法创建目录.");
          return kAccessFailure;
        }
      }
      args.localPath = folder;
    }
  }
  chosen = WithoutRootDoubleSlash(chosen);
  args.projectName = chosen;
  args.isNew = tvn::FindTreeItemByPath(session.Tree(), chosen) == nullptr;
  return kOk;
}

}  // namespace scc
