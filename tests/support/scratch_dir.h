#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// An empty throwaway directory made the working directory, that is the
// program's current directory, for the holder's lifetime.
class ScratchDir {
 public:
  ScratchDir() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) != nullptr) saved_ = buffer;
    char pattern[] = "/tmp/kalder-scratch-XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) ADD_FAILURE() << "no scratch directory";
    path_ = std::filesystem::canonical(pattern).string();
  }
  ~ScratchDir() {
    if (chdir(saved_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << saved_;
    std::filesystem::remove_all(path_);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Writes the bytes exactly as given.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
  }
  const std::string& path() const { return path_; }

 private:
  std::string saved_;
  std::string path_;
};

// A file of the source tree, e.g. "assets/QUIT.SPR", byte for byte.
inline std::string SourceFile(const std::string& relative) {
  const char* source = std::getenv("KALDER_SOURCE_DIR");
  if (source == nullptr) {
    ADD_FAILURE() << "KALDER_SOURCE_DIR is not set";
    return {};
  }
  std::ifstream in(std::string(source) + "/" + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
