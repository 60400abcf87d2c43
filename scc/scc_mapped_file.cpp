#include "scc_mapped_file.h"

#include "local_files.h"
#include "local_path_map.h"
#include "scc_context.h"

namespace scc {

MappedFile MapFile(const CSccContext& context, const std::string& path) {
  auto [folder, name] = tvn::SplitPath(path, '/');
  MappedFile file{folder, name, {}, false};
  if (auto mapped = MapLocalPath(context.localPath, context.project, folder)) {
    file.project = mapped->project;
    file.belowRoot = mapped->belowRoot;
  }
  return file;
}

}  // namespace scc
