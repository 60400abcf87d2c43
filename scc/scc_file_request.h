#pragma once

#include <memory>
#include <string>

#include "wire_header_names.h"
#include "wire_message.h"

namespace scc {

// A request about one file of a project: its code, "Project" and "File"; the command adds the
// headers of its own.
inline std::unique_ptr<WireMessage> FileRequest(int code, const std::string& project,
                                                const std::string& file) {
  auto request = std::make_unique<WireMessage>();
  request->code = code;
  request->AddHeader(wire::hdr::Project, project);
  request->AddHeader(wire::hdr::File, file);
  return request;
}

}  // namespace scc
