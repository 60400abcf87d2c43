#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "platform/file_attributes.h"
#include "project_tree.h"

// A fresh folder under the test's private TMPDIR, removed with the fixture.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::string(std::getenv("TMPDIR")) + "/" + name) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  // Writes a file and, when given, sets its last-write time.
  std::string Write(const std::string& name, const std::string& bytes, int64_t time = -1) const {
    std::string file = *this / name;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    if (time >= 0) platform::SetLastWriteTime(file, time);
    return file;
  }

 private:
  std::string path_;
};

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A reply body or file of these lines, each ending with CR LF.
inline std::string Body(std::initializer_list<std::string> lines) {
  std::string body;
  for (const auto& line : lines) body += line + "\r\n";
  return body;
}

// Appends a file to the item's project with these versions and local time.
inline tvn::FileEntry* AddFile(tvn::ProjectTreeItem* item, const std::string& name,
                               int serverVersion, int localVersion, tvn::TimeValue localTime) {
  auto entry = std::make_unique<tvn::FileEntry>();
  entry->name = name;
  entry->serverVersion = serverVersion;
  entry->localVersion = localVersion;
  entry->localTime = localTime;
  return item->Node().AddFile(std::move(entry));
}
