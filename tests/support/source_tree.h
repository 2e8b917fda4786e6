#pragma once

#include <string>

// Paths into the source tree, compiled in so a test program finds its
// reference files however it is started.
inline std::string SourcePath(const std::string& relative) {
  return std::string(KALDER_SOURCE_DIR) + "/" + relative;
}
