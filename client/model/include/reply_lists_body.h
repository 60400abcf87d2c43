#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "time_value.h"

namespace tvn {

// Counts read from a reply's headers: decimal, anything else or a negative number is 0.
int ReadCount(const std::string* header);

// Reads the lines of a reply body that lists items: a line ends with CR LF; an empty line or the
// end of the body ends the list, so a count larger than the body never reads past it.
class ListBodyReader {
 public:
  explicit ListBodyReader(std::string_view body) : body_(body) {}
  // Up to `count` lines; fewer when the list ends first.
  std::vector<std::string> ReadLines(int count);
  // One line; false at the end of the list.
  bool ReadLine(std::string& line);

 private:
  std::string_view body_;
  size_t position_ = 0;
  bool ended_ = false;
};

// One check-out of a file as the properties reply lists it.
struct CheckoutEntry {
  std::string user;
  int32_t version = 0;
  TimeValue date;
  std::string project;
  std::string comment;
};

struct FileProperties {
  std::vector<CheckoutEntry> checkouts;
  std::vector<std::string> links;  // projects that share the file
};

// The body of a file's properties reply: "Num-Checkouts" records of five lines, then
// "Num-Links" project paths. A missing last comment leaves it empty.
FileProperties ParseFilePropertiesBody(std::string_view body, int numCheckouts, int numLinks);

// A checked-out file found by the server's status search: project path and file name.
struct SearchHit {
  std::string project;
  std::string file;
};

// The body of a checked-out search reply: pairs of lines, a file name and its project path; a
// path beginning with "$//" is read as "$/" and the rest. An incomplete pair ends the list.
std::vector<SearchHit> ParseSearchResultsBody(std::string_view body);

// One item of a bug list, in the order of the reply's body.
struct BugRecord {
  std::string id, description, details, category, type, version, project, priority, milestone,
      platform, reporter, assignee, created, lastModified, timeEstimate;
};

// The body of a bug list: records of fifteen lines (the assignee comes before the reporter);
// a body that ends inside a record ends the list.
std::vector<BugRecord> ParseBugListBody(std::string_view body);

}  // namespace tvn
