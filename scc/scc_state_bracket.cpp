// The state-file bracket: the outermost level holds "TvnMutex" and the open state file of the
// session's server and database, shared with the graphical client.
#include "scc_app.h"
#include "scc_session.h"
#include "platform/prompts.h"

namespace scc {

bool CSccSession::BeginOperation(bool load) {
  ++nesting_;
  if (nesting_ != 1 || !load) return false;
  stateCreated_ = false;
  // Without a server there is no state file to speak of: nothing is locked or read.
  if (server_.empty() || database_.empty()) return false;
  tvn::StateLocation location;
  location.moduleName = CSccApp::ModulePath();
  tvn::StateOpenResult opened =
      tvn::OpenStateFile(tree_, server_, database_, app_.StateMutex(), stateStamp_,
                         !tree_.Root(), stateFile_, location);
  stateLocked_ = opened.locked;
  stateCreated_ = opened.created;
  if (opened.reloaded && !opened.rootLine.empty()) stateRootLine_ = opened.rootLine;
  ShowStateMessages(opened.messages);
  return opened.reloaded;
}

void CSccSession::EndOperation(const std::string& project, bool save, bool force) {
  if (nesting_ <= 0) return;
  nesting_ = force ? 0 : nesting_ - 1;
  if (nesting_ != 0 || !stateLocked_) return;
  if (save && !project.empty()) stateRootLine_ = project;
  std::vector<tvn::StateMessage> messages;
  tvn::SaveStateFile(tree_, stateRootLine_, save, app_.StateMutex(), stateStamp_, stateFile_,
                     messages);
  stateLocked_ = false;
  ShowStateMessages(messages);
}

void CSccSession::RefreshStateFile(const std::string& project) {
  BeginOperation(true);
  EndOperation(project, true, false);
}

void CSccSession::ShowStateMessages(const std::vector<tvn::StateMessage>& messages) {
  for (const tvn::StateMessage& message : messages)
    app_.Ui().Message(message.text, ui::MbOk | (message.kind == tvn::StateMessage::kError
                                                    ? ui::MbIconError
                                                    : ui::MbIconInformation));
}

}  // namespace scc
