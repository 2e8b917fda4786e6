#include "machine/file_bytes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/ordinary_user.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using platform::FileError;

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<uint8_t> kBytes = {'n', 'e', 'w', 0, 0xFF};

TEST(WriteFileAtomically, ReplacesTheFileKeepingItsPermissionsAndNoTemporary) {
  TempDrive drive;
  drive.MakeFile("A.COL", "old");
  std::string path = drive.root + "/A.COL";
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(platform::WriteFileAtomically(path, kBytes).Code(), FileError::kNone);
  EXPECT_EQ(FileContent(path), std::string("new\0\xFF", 5));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(drive.root), std::vector<std::string>{"A.COL"});

  // A relative path writes into the working directory.
  ASSERT_EQ(platform::WriteFileAtomically("B.COL", kBytes).Code(), FileError::kNone);
  EXPECT_EQ(FileContent(drive.root + "/B.COL"), FileContent(path));
}

TEST(WriteFileAtomically, MissingFolderIsReportedAndNothingMade) {
  TempDrive drive;
  drive.MakeFile("FILE", "not a folder");
  for (const std::string& path : {drive.root + "/NONE/A.COL", drive.root + "/FILE/A.COL"}) {
    EXPECT_EQ(platform::WriteFileAtomically(path, kBytes).Code(), FileError::kFolderNotFound) << path;
  }
  EXPECT_EQ(Names(drive.root), std::vector<std::string>{"FILE"});
  EXPECT_EQ(FileContent(drive.root + "/FILE"), "not a folder");
}

// A write that fails half-way (here the process may not grow a file beyond
// 100 bytes, which holds even for root) leaves the old file as it was.
TEST(WriteFileAtomically, FailedWriteLeavesOldFileAndNoTemporary) {
  TempDrive drive;
  drive.MakeFile("A.COL", "old");
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 100;
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const FileError error = platform::WriteFileAtomically(drive.root + "/A.COL", std::vector<uint8_t>(3098, 7)).Code();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, FileError::kCannotWrite);
  EXPECT_EQ(FileContent(drive.root + "/A.COL"), "old");
  EXPECT_EQ(Names(drive.root), std::vector<std::string>{"A.COL"});
}

// Permissions bind here, so this runs as an ordinary user.
TEST(WriteFileAtomically, ReadOnlyFolderKeepsOldFile) {
  TempDrive drive;
  drive.MakeFile("RO/A.COL", "old");
  std::string dir = drive.root + "/RO";
  ASSERT_EQ(chmod(drive.root.c_str(), 0755), 0);
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  const int result = AsOrdinaryUser(
      [&] { return platform::WriteFileAtomically(dir + "/A.COL", kBytes) == FileError::kNoPermission ? 0 : 1; });
  chmod(dir.c_str(), 0755);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FileContent(dir + "/A.COL"), "old");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"A.COL"});
}

// Read-only is what the permission bits say, so root keeps such a file too;
// and a name that holds no regular file is never renamed over.
TEST(WriteFileAtomically, ReadOnlyFilesAndOtherKindsStay) {
  TempDrive drive;
  drive.MakeFile("R4.COL", "old");
  drive.MakeFile("R0.COL", "old");
  ASSERT_EQ(chmod((drive.root + "/R4.COL").c_str(), 0444), 0);
  ASSERT_EQ(chmod((drive.root + "/R0.COL").c_str(), 0), 0);
  ASSERT_EQ(mkfifo((drive.root + "/PIPE.COL").c_str(), 0644), 0);
  drive.MakeDir("DIR.COL");
  fs::create_symlink("/dev/null", drive.root + "/DEV.COL");
  struct Case {
    const char* name;
    FileError error;
  };
  const Case cases[] = {{"R4.COL", FileError::kReadOnly},
                        {"R0.COL", FileError::kReadOnly},
                        {"PIPE.COL", FileError::kNotPlainFile},
                        {"DIR.COL", FileError::kNotPlainFile},
                        {"DEV.COL", FileError::kNotPlainFile}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::WriteFileAtomically(drive.root + "/" + c.name, kBytes).Code(), c.error) << c.name;
  }
  chmod((drive.root + "/R0.COL").c_str(), 0644);
  EXPECT_EQ(FileContent(drive.root + "/R4.COL"), "old");
  EXPECT_EQ(FileContent(drive.root + "/R0.COL"), "old");
  EXPECT_TRUE(fs::is_fifo(drive.root + "/PIPE.COL"));
  EXPECT_TRUE(fs::is_symlink(drive.root + "/DEV.COL"));
  EXPECT_EQ(Names(drive.root), (std::vector<std::string>{"DEV.COL", "DIR.COL", "PIPE.COL", "R0.COL", "R4.COL"}));
}

TEST(WriteFileAtomically, KeepsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  TempDrive drive;
  drive.MakeFile("A.COL", "old");
  const std::string path = drive.root + "/A.COL";
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(path.c_str(), 0664), 0);
  ASSERT_EQ(platform::WriteFileAtomically(path, kBytes).Code(), FileError::kNone);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// A save killed half-way leaves its temporary file; the next save in that
// directory removes it, however recent (the editor is often started again
// within the same second), but never one a live save still holds.
TEST(WriteFileAtomically, RemovesWhatInterruptedSavesLeft) {
  TempDrive drive;
  const std::string prefix = platform::kTemporaryPrefix;
  for (const char* name : {"1-0", "2-0", "3-0"}) drive.MakeFile(prefix + name, std::string(3098, 'x'));
  drive.MakeFile(".other-hidden", "mine");
  const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (drive.root + "/" + prefix + "1-0").c_str(), past, 0), 0);
  ASSERT_EQ(utimensat(AT_FDCWD, (drive.root + "/.other-hidden").c_str(), past, 0), 0);
  int held = open((drive.root + "/" + prefix + "2-0").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  ASSERT_EQ(platform::WriteFileAtomically(drive.root + "/A.COL", kBytes).Code(), FileError::kNone);
  close(held);
  EXPECT_EQ(Names(drive.root), (std::vector<std::string>{prefix + "2-0", ".other-hidden", "A.COL"}));
}

TEST(ReadableFile, ReadsWhereAskedAndNoFurther) {
  TempDrive drive;
  drive.MakeFile("A.COL", std::string("ab\0cd", 5));
  platform::ReadableFile file;
  ASSERT_EQ(file.Open(drive.root + "/A.COL").Code(), FileError::kNone);
  EXPECT_EQ(file.Size(), 5);
  uint8_t got[3] = {9, 9, 9};
  ASSERT_TRUE(file.ReadAt(1, 3, got));
  EXPECT_EQ(std::vector<uint8_t>(got, got + 3), (std::vector<uint8_t>{'b', 0, 'c'}));
  EXPECT_FALSE(file.ReadAt(3, 3, got)) << "past the end";
  EXPECT_FALSE(file.ReadAt(-1, 1, got));
}

// None of these may block: a FIFO without a writer, a pipe reached through
// /proc, a device.
TEST(ReadableFile, RefusesWhatIsNoRegularFileWithoutWaiting) {
  TempDrive drive;
  drive.MakeDir("DIR");
  ASSERT_EQ(mkfifo((drive.root + "/PIPE.COL").c_str(), 0644), 0);
  // Standard input an open pipe with nothing written to it.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const int savedInput = dup(0);
  ASSERT_EQ(dup2(pipeEnds[0], 0), 0);
  fs::create_symlink("/proc/self/fd/0", drive.root + "/STDIN.COL");
  fs::create_symlink("/dev/zero", drive.root + "/ZERO.COL");
  struct Case {
    const char* name;
    FileError error;
  };
  const Case cases[] = {{"NONE", FileError::kCannotOpen},
                        {"DIR", FileError::kNotPlainFile},
                        {"PIPE.COL", FileError::kNotPlainFile},
                        {"STDIN.COL", FileError::kNotPlainFile},
                        {"ZERO.COL", FileError::kNotPlainFile}};
  for (const Case& c : cases) {
    platform::ReadableFile file;
    EXPECT_EQ(file.Open(drive.root + "/" + c.name).Code(), c.error) << c.name;
    uint8_t byte;
    EXPECT_FALSE(file.ReadAt(0, 1, &byte)) << c.name;
  }
  dup2(savedInput, 0);
  close(savedInput);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

}  // namespace
