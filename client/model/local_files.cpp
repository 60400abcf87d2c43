#include "local_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/atomic_file.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"

namespace tvn {

bool CopyFileWithStatus(const std::string& source, const std::string& target) {
  // Checked before opening: opening a pipe would wait for a writer.
  if (!platform::IsRegularFile(source)) return false;
  std::ifstream in(source, std::ios::binary);
  if (!in) return false;
  // An atomic rename would replace even a read-only file, which a copy must leave alone.
  if (platform::FileExists(target) && platform::IsReadOnly(target)) return false;
  platform::AtomicFileWriter writer;
  if (!writer.Open(target)) return false;
  char piece[2048];
  while (in) {
    in.read(piece, sizeof piece);
    if (in.gcount() > 0 &&
        !writer.Write(std::string_view(piece, static_cast<size_t>(in.gcount()))))
      return false;
  }
  if (in.bad() || !writer.Commit()) return false;
  platform::CopyTimesAndAttributes(source, target);
  return true;
}

bool CreateFolderPath(const std::string& path) {
  if (path.empty()) return false;
  if (platform::IsFolder(path)) return true;
  auto [parent, name] = SplitPath(path, '/');
  if (!parent.empty() && !CreateFolderPath(parent)) return false;
  std::error_code ec;
  std::filesystem::create_directory(path, ec);
  return platform::IsFolder(path);
}

bool IsFolderWithoutFiles(const std::string& folder) {
  std::error_code ec;
  std::filesystem::directory_iterator entries(folder, ec);
  if (ec) return true;
  for (const auto& entry : entries)
    if (!entry.is_directory(ec)) return false;
  return true;
}

bool CopyFolderTree(const std::string& source, const std::string& target) {
  if (!CreateFolderPath(target)) return false;
  std::error_code ec;
  bool ok = true;
  for (const auto& entry : std::filesystem::directory_iterator(source, ec)) {
    std::string name = entry.path().filename().string();
    auto from = platform::SafeJoin(source, name);
    auto to = platform::SafeJoin(target, name);
    if (!from || !to) continue;
    if (entry.is_directory(ec)) {
      // A linked folder could lead back into the tree being copied.
      if (!entry.is_symlink(ec)) ok = CopyFolderTree(*from, *to) && ok;
    } else {
      ok = CopyFileWithStatus(*from, *to) && ok;
    }
  }
  return ok && !ec;
}

namespace {

bool SwitchReadOnly(const std::string& path, bool readOnly, const char* suffix,
                    std::string* message) {
  if (!platform::FileExists(path) || platform::IsReadOnly(path) == readOnly) return true;
  if (platform::SetReadOnly(path, readOnly)) return true;
  if (message) *message = path + suffix;
  return false;
}

}  // namespace

bool MakeFileReadOnly(const std::string& path, std::string* message) {
  return SwitchReadOnly(path, true, " - unable to make file read-only", message);
}

bool MakeFileWritable(const std::string& path, std::string* message) {
  return SwitchReadOnly(path, false, " - unable to make writeable", message);
}

std::pair<std::string, std::string> SplitPath(std::string_view path, char separator) {
  size_t at = path.rfind(separator);
  if (at == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, at)), std::string(path.substr(at + 1))};
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  if (!platform::IsRegularFile(path)) return false;  // before opening, as above
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string RemoveLineFeeds(std::string_view text) {
  std::string result;
  for (char c : text)
    if (c != '\n') result += c;
  return result;
}

}  // namespace tvn
