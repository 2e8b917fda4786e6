#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "support/files.h"

// A throwaway drive C:: a temporary host tree that is the working directory
// for the test's lifetime. Give root to the Disk or Machine under test.
struct TempDrive {
  TempDrive() {
    saved = WorkingDir();
    if (saved.empty()) throw std::runtime_error("no working directory");
    char pattern[] = "/tmp/kalder-drive-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary directory");
    root = std::filesystem::canonical(pattern).string();
    Enter("");
  }
  ~TempDrive() {
    if (chdir(saved.c_str()) != 0) std::abort();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  // Paths are host paths below root, with "/".
  void MakeFile(const std::string& path, const std::string& content = "x") const {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + path).parent_path());
    std::ofstream(root + "/" + path, std::ios::binary) << content;
  }
  void MakeDir(const std::string& path) const { std::filesystem::create_directories(root + "/" + path); }
  void Enter(const std::string& path) const {
    if (chdir((root + "/" + path).c_str()) != 0) throw std::runtime_error("cannot enter " + path);
  }

  std::string saved;
  std::string root;
};
