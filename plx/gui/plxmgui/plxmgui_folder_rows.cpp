#include "plxmgui_folder_rows.h"

#include <QDir>

#include "plxmgui_strings.h"

namespace plxmgui {

namespace {

// Names longer than a path may be are cut, as the list keeps them.
constexpr int kMaxShownName = 260;

struct StatusRule {
  const char* text;
  int FolderCounts::*counter;
  bool FolderHideRules::*hiddenBy;  // null: never hidden
};

StatusRule RuleOf(int status) {
  switch (status) {
    case PLX_FOLDER_IDENTICAL: return {"identical", &FolderCounts::identical, &FolderHideRules::identical};
    case PLX_FOLDER_DIFFERENT: return {"different", &FolderCounts::different, nullptr};
    case PLX_FOLDER_RIGHT_ONLY: return {"right only", &FolderCounts::rightOnly, &FolderHideRules::singletons};
    case PLX_FOLDER_LEFT_ONLY: return {"left only", &FolderCounts::leftOnly, &FolderHideRules::singletons};
    case PLX_FOLDER_KIND_DIFFERS: return {"conflict", &FolderCounts::errors, nullptr};
    case PLX_FOLDER_FOLDER: return {"folders", &FolderCounts::folders, &FolderHideRules::folders};
    case PLX_FOLDER_UNREADABLE: return {"error", &FolderCounts::errors, nullptr};
    default: return {"undefined", &FolderCounts::errors, nullptr};
  }
}

QString ShownName(const char* utf8) { return QString::fromUtf8(utf8 ? utf8 : "").left(kMaxShownName); }

}  // namespace

FolderListing ListFolderComparison(PLX_FOLDERDIFF* folderdiff, const FolderHideRules& hide) {
  FolderListing listing;
  apr_int64_t count = 0;
  if (folderdiff) svn_error_clear(plxcore_folderdiff_get_count(folderdiff, &count));
  for (apr_int64_t index = 0; index < count; ++index) {
    const char* left = nullptr;
    const char* right = nullptr;
    int status = PLX_FOLDER_UNREADABLE;
    if (svn_error_t* error = plxcore_folderdiff_get_item(folderdiff, index, &left, &right, &status)) {
      svn_error_clear(error);
      status = PLX_FOLDER_UNREADABLE;
    }
    const StatusRule rule = RuleOf(status);
    ++(listing.counts.*rule.counter);
    if (rule.hiddenBy && hide.*rule.hiddenBy) continue;
    listing.rows.push_back({ShownName(left), QString::fromLatin1(rule.text), ShownName(right), status});
  }
  return listing;
}

QString FolderCountsText(const FolderCounts& counts) {
  return QString::asprintf(kStrFolderCounts, counts.identical, counts.different, counts.leftOnly,
                           counts.rightOnly, counts.folders, counts.errors);
}

bool OpensAsFilePair(int status) { return status == PLX_FOLDER_IDENTICAL || status == PLX_FOLDER_DIFFERENT; }

QString PathBelowRoot(const QString& root, const QString& name) {
  return QDir::cleanPath(root + QLatin1Char('/') + name);
}

}  // namespace plxmgui
