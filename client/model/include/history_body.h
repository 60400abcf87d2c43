#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tvn {

// One row of a file's or a project's history as the server sends it.
struct HistoryRow {
  std::string versionOrName;  // file history: the version; project history: the item's name
  std::string user;
  std::string dateText;  // "MM/DD/YYYY HH:MM"
  std::string comment;
  std::string label;
  std::string labelComment;  // only sent to servers that announced the extended build
  std::string action;
};

// The rows of a history reply body in body order. A body that ends inside a row, or a row
// without user or date, ends the list: the rows before it are kept, the broken one is dropped.
std::vector<HistoryRow> ParseHistoryBody(std::string_view body, bool withLabelComment);

// The comment column: every CR ends a piece, the non-empty pieces are joined by one blank.
std::string OneLineComment(std::string_view text);
// The comment a row shows: its own, or the label's when its own is empty.
const std::string& ShownComment(const HistoryRow& row);

}  // namespace tvn
