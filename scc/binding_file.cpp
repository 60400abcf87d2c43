#include "binding_file.h"

#include "local_files.h"
#include "no_case.h"
#include "platform/atomic_file.h"
#include "platform/file_attributes.h"
#include "platform/safe_join.h"

namespace scc {

namespace {

// The environment reads the file as text written on its own platform: every line ends CR LF.
constexpr char kLineEnd[] = "\r\n";
constexpr char kFirstLine[] = "SCC = 这是源代码控制文件";

bool HasSection(std::string_view bytes, std::string_view fileName) {
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > 2 && line.front() == '[' &&
        tvn::EqualsNoCase(line.substr(1, line.size() - 2), fileName))
      return true;
  }
  return false;
}

}  // namespace

bool WriteSccBindingFile(const std::string& localFile, std::string_view auxPath,
                         std::string_view projectPath) {
  const auto [folder, fileName] = tvn::SplitPath(localFile, '/');
  // The name becomes a section header line: one that could hold a line break or a separator
  // would write lines of its own.
  if (folder.empty() || !platform::IsSafeComponent(fileName)) return false;
  const auto path = platform::SafeJoin(folder, kBindingFileName);
  if (!path) return false;
  std::string bytes;
  if (platform::FileExists(*path) && !tvn::ReadFileBytes(*path, bytes)) return false;
  if (bytes.empty()) {
    bytes = std::string(kFirstLine) + kLineEnd;
  } else if (HasSection(bytes, fileName)) {
    return true;
  }
  bytes += kLineEnd;
  bytes += "[" + fileName + "]" + kLineEnd;
  bytes += "SCC_Aux_Path = " + std::string(auxPath) + kLineEnd;
  bytes += "SCC_Project_Name = " + std::string(projectPath) + kLineEnd;
  return platform::ReplaceFileAtomically(*path, bytes);
}

}  // namespace scc
