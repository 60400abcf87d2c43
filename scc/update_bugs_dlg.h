#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reply_lists_body.h"
#include "tvn_dialog.h"

namespace scc {

// The bugs the coming check-in updates: their ids, whether to resolve them and whether they get
// the check-in comment. Browse fetches the user's open bugs and lets the user pick from them.
class CUpdateBugsDlg : public TvnDialog {
  Q_OBJECT

 public:
  static constexpr char kTemplateId[] = "136";
  enum ControlId : int { kIdBugIds = 1209, kIdResolve = 1206, kIdAddComment = 1207, kIdBrowse = 1009 };

  // The open bugs, or nothing when they could not be had (the reason was shown).
  using BugFetch = std::function<std::optional<std::vector<tvn::BugRecord>>()>;

  explicit CUpdateBugsDlg(BugFetch fetchBugs, QWidget* parent = nullptr);

  std::string bugIds;
  bool resolve = false;
  bool addCheckinComment = false;

 protected:
  void DoDataExchange(DataExchange& exchange) override;

 private:
  void OnBrowse();

  BugFetch m_fetchBugs;
};

}  // namespace scc
