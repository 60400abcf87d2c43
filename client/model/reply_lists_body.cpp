#include "reply_lists_body.h"

#include <charconv>
#include <optional>

#include "body_line_reader.h"
#include "local_time.h"

namespace tvn {

int ReadCount(const std::string* header) {
  if (!header)
    return 0;
  int value = 0;
  const char* begin = header->data();
  const auto [end, error] = std::from_chars(begin, begin + header->size(), value);
  if (error != std::errc() || end == begin || value < 0)
    return 0;
  return value;
}

bool ListBodyReader::ReadLine(std::string& line) {
  if (ended_)
    return false;
  const size_t end = body_.find("\r\n", position_);
  if (end == std::string_view::npos || end == position_) {
    ended_ = true;
    return false;
  }
  line.assign(body_.substr(position_, end - position_));
  position_ = end + 2;
  return true;
}

std::vector<std::string> ListBodyReader::ReadLines(int count) {
  std::vector<std::string> lines;
  std::string line;
  while (int(lines.size()) < count && ReadLine(line))
    lines.push_back(line);
  return lines;
}

FileProperties ParseFilePropertiesBody(std::string_view body, int numCheckouts, int numLinks) {
  FileProperties properties;
  ListBodyReader reader(body);
  for (int i = 0; i < numCheckouts; ++i) {
    CheckoutEntry entry;
    std::string version, date;
    if (!reader.ReadLine(entry.user))
      break;
    const bool complete = reader.ReadLine(version) && reader.ReadLine(date) &&
                          reader.ReadLine(entry.project);
    entry.version = ReadCount(&version);
    entry.date = ParseDateText(date);
    if (complete)
      reader.ReadLine(entry.comment);
    properties.checkouts.push_back(std::move(entry));
    if (!complete)
      break;
  }
  properties.links = reader.ReadLines(numLinks);
  return properties;
}

std::vector<SearchHit> ParseSearchResultsBody(std::string_view body) {
  std::vector<SearchHit> hits;
  BodyLineReader reader(body);
  for (;;) {
    const std::optional<std::string_view> file = reader.ReadCrLfLine();
    const std::optional<std::string_view> project = file ? reader.ReadCrLfLine() : std::nullopt;
    if (!project)
      break;
    SearchHit hit{std::string(*project), std::string(*file)};
    if (hit.project.rfind("$//", 0) == 0)
      hit.project = "$/" + hit.project.substr(3);
    hits.push_back(std::move(hit));
  }
  return hits;
}

std::vector<BugRecord> ParseBugListBody(std::string_view body) {
  std::vector<BugRecord> bugs;
  BodyLineReader reader(body);
  for (;;) {
    BugRecord bug;
    std::string* fields[] = {&bug.id,       &bug.description, &bug.details,  &bug.category,
                             &bug.type,     &bug.version,     &bug.project,  &bug.priority,
                             &bug.milestone, &bug.platform,   &bug.assignee, &bug.reporter,
                             &bug.created,  &bug.lastModified, &bug.timeEstimate};
    for (std::string* field : fields) {
      const std::optional<std::string_view> line = reader.ReadCrLfLine();
      if (!line)
        return bugs;
      field->assign(*line);
    }
    bugs.push_back(std::move(bug));
  }
}

}  // namespace tvn
