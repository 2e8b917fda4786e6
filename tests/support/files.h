#pragma once

#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>

// A host file's bytes; empty when it cannot be read.
inline std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The process's working directory; empty when it cannot be had.
inline std::string WorkingDir() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}
