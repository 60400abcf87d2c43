#include "history_body.h"

#include <optional>

#include "body_line_reader.h"

namespace tvn {

std::vector<HistoryRow> ParseHistoryBody(std::string_view body, bool withLabelComment) {
  std::vector<HistoryRow> rows;
  BodyLineReader reader(body);
  auto next = [&reader](std::string& field) {
    const std::optional<std::string_view> line = reader.ReadCrLfLine();
    if (line)
      field.assign(*line);
    return line.has_value();
  };
  for (;;) {
    HistoryRow row;
    if (!next(row.versionOrName))
      break;
    if (!next(row.user) || row.user.empty())
      break;
    if (!next(row.dateText) || row.dateText.empty())
      break;
    if (!next(row.comment) || !next(row.label))
      break;
    if (withLabelComment && !next(row.labelComment))
      break;
    if (!next(row.action))
      break;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string OneLineComment(std::string_view text) {
  std::string joined;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\r', start);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    if (!piece.empty()) {
      joined.append(piece);
      joined += ' ';
    }
    start = end + 1;
  }
  if (!joined.empty())
    joined.pop_back();
  return joined;
}

const std::string& ShownComment(const HistoryRow& row) {
  return row.comment.empty() ? row.labelComment : row.comment;
}

}  // namespace tvn
