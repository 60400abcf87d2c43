#pragma once

#include <string>
#include <string_view>

namespace scc {

// The file in each folder through which the environment finds the binding of its project and
// solution files.
inline constexpr char kBindingFileName[] = "MSSCCPRJ.SCC";

// Adds a section for the file at `localFile` (a full local path) to the binding file of its
// folder, naming the aux path and the server project, unless the file already has one (section
// names compare without regard to case; an existing section is never changed). The file is
// replaced atomically, so a failed write leaves it as it was. False when the path names no file
// in a folder or the binding file cannot be read or written.
bool WriteSccBindingFile(const std::string& localFile, std::string_view auxPath,
                         std::string_view projectPath);

}  // namespace scc
