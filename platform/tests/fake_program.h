#pragma once

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// A shell script at `path` that stands in for a real program.
inline void WriteScript(const std::string& path, const std::string& body) {
  { std::ofstream(path, std::ios::trunc) << "#!/bin/sh\n" << body << "\n"; }
  chmod(path.c_str(), 0755);
}

// The arguments a script recorded with printf '%s\0' "$@".
inline std::vector<std::string> ReadNulSeparated(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> values;
  std::string value;
  while (std::getline(in, value, '\0')) values.push_back(value);
  return values;
}

// Polls `condition` until it holds or a generous bound passes; says whether it held. Only for
// events that come from another process, where there is nothing to wait on.
template <typename Condition>
bool EventuallyHolds(Condition condition) {
  for (int round = 0; round < 2000; ++round) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}
