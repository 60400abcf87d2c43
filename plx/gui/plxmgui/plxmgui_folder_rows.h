#pragma once

#include <QString>

#include <vector>

#include "plxcore.h"

namespace plxmgui {

struct FolderRow {
  QString leftName;
  QString statusText;
  QString rightName;
  int status = PLX_FOLDER_UNREADABLE;  // the engine's PLX_FOLDER_* value
};

// Every entry is counted, shown or not.
struct FolderCounts {
  int identical = 0;
  int different = 0;
  int leftOnly = 0;
  int rightOnly = 0;
  int folders = 0;
  int errors = 0;
};

struct FolderHideRules {
  bool identical = false;
  bool singletons = false;
  bool folders = false;
};

struct FolderListing {
  std::vector<FolderRow> rows;
  FolderCounts counts;
};

// The engine's entries in its order, the hidden ones left out of the rows.
FolderListing ListFolderComparison(PLX_FOLDERDIFF* folderdiff, const FolderHideRules& hide);
// The status bar's counts text.
QString FolderCountsText(const FolderCounts& counts);
// Only a pair of files present on both sides opens in a file comparison.
bool OpensAsFilePair(int status);
// The path of a row's name below the root it was compared from.
QString PathBelowRoot(const QString& root, const QString& name);

}  // namespace plxmgui
