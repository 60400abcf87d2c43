#include "body_line_reader.h"
#include "scc_login_prompts.h"

namespace scc {

std::vector<std::pair<std::string, std::string>> DatabasesOfGreeting(const WireMessage& greeting) {
  std::vector<std::string> aliases;
  if (const std::string* text = greeting.GetHeader("Database Aliases")) {
    size_t start = 0;
    for (;;) {
      const size_t comma = text->find(',', start);
      aliases.push_back(text->substr(start, comma == std::string::npos ? comma : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  std::vector<std::pair<std::string, std::string>> databases;
  tvn::BodyLineReader lines(greeting.Body());
  while (auto line = lines.ReadCrLfLine()) {
    if (line->empty()) break;
    const size_t index = databases.size();
    std::string shown = index < aliases.size() ? aliases[index] : std::string();
    if (shown.empty()) shown = std::string(*line);
    databases.emplace_back(std::string(*line), std::move(shown));
  }
  return databases;
}

}  // namespace scc
