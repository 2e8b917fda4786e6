/*
 * Tests whole-file writing and reading against real files in a temporary folder. The write tests
 * provoke failures through missing folders, a file size limit and folder permissions, then check
 * that the old content survives and that no temporary file is left where the folder is listed. The
 * read tests check the size limit and that a failure leaves the caller's bytes alone. Limits and
 * permissions changed by a test are put back before its checks run.
 */
#include "platform/file_bytes.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

// The order of a directory listing is unspecified, so compare the result directly only for folders
// that hold one entry.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

// The zero and the 0xFF show that bytes are written as they are; code that treated them as a C
// string would stop after "new".
const std::vector<uint8_t> kBytes = {'n', 'e', 'w', 0, 0xFF};

TEST(WriteFileAtomically, ReplacesTheFileKeepingItsPermissionsAndNoTemporary) {
  TempDrive drive;
  drive.MakeFile("A.COL", "old");
  std::string path = drive.root + "/A.COL";
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  std::string reason;
  ASSERT_TRUE(platform::WriteFileAtomically(path, kBytes, reason)) << reason;
  EXPECT_EQ(FileContent(path), std::string("new\0\xFF", 5));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(drive.root), std::vector<std::string>{"A.COL"});

  // A relative path writes into the working directory.
  ASSERT_TRUE(platform::WriteFileAtomically("B.COL", kBytes, reason)) << reason;
  // Looking under drive.root works because TempDrive makes its root the working directory.
  EXPECT_EQ(FileContent(drive.root + "/B.COL"), FileContent(path));
}

TEST(WriteFileAtomically, MissingFolderIsReportedAndNothingMade) {
  TempDrive drive;
  drive.MakeFile("FILE", "not a folder");
  // The first folder does not exist, the second is a regular file used as one; both must give the
  // same reason.
  for (const std::string& path : {drive.root + "/NONE/A.COL", drive.root + "/FILE/A.COL"}) {
    std::string reason;
    EXPECT_FALSE(platform::WriteFileAtomically(path, kBytes, reason)) << path;
    EXPECT_EQ(reason, "Folder not found") << path;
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
  // Only the soft limit is lowered, because an unprivileged process could not raise the hard limit
  // again.
  small.rlim_cur = 100;
  // By default SIGXFSZ kills the process; when it is ignored, the write returns an error that the
  // function can report.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string reason;
  bool written = platform::WriteFileAtomically(drive.root + "/A.COL", std::vector<uint8_t>(3098, 7), reason);
  // The limit holds for the whole process, so it is lifted before a failed check could write
  // output to a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(reason, "Cannot write the file");
  EXPECT_EQ(FileContent(drive.root + "/A.COL"), "old");
  EXPECT_EQ(Names(drive.root), std::vector<std::string>{"A.COL"});
}

TEST(WriteFileAtomically, ReadOnlyFolderKeepsOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDrive drive;
  drive.MakeFile("RO/A.COL", "old");
  std::string dir = drive.root + "/RO";
  // A.COL itself stays writable, only the folder refuses new entries. Writing straight into the
  // old file would therefore succeed and fail this test.
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  std::string reason;
  bool written = platform::WriteFileAtomically(dir + "/A.COL", kBytes, reason);
  chmod(dir.c_str(), 0755);
  EXPECT_FALSE(written);
  EXPECT_EQ(reason, "No permission to write");
  EXPECT_EQ(FileContent(dir + "/A.COL"), "old");
}

TEST(ReadFileBytes, ReadsWholeFileUpToTheLimit) {
  TempDrive drive;
  drive.MakeFile("A.COL", std::string("ab\0c", 4));
  // The 9 must be gone afterwards: reading replaces the content and does not append. The limit of
  // 4 equals the file size, so it is inclusive.
  std::vector<uint8_t> bytes{9};
  std::string reason;
  ASSERT_TRUE(platform::ReadFileBytes(drive.root + "/A.COL", 4, bytes, reason)) << reason;
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 'b', 0, 'c'}));
}

TEST(ReadFileBytes, FailuresAreNamedAndLeaveBytesAlone) {
  TempDrive drive;
  drive.MakeFile("BIG", std::string(5000, 'x'));
  drive.MakeDir("DIR");
  struct Case {
    std::string path;
    const char* reason;
  };
  // A folder can be opened for reading but not read, hence its different reason. BIG has 5000
  // bytes, one more than the limit passed below.
  const Case cases[] = {
      {drive.root + "/NONE", "Cannot open the file"},
      {drive.root + "/DIR", "Cannot read the file"},
      {drive.root + "/BIG", "File is too large"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes{9};
    std::string reason;
    EXPECT_FALSE(platform::ReadFileBytes(c.path, 4999, bytes, reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
    EXPECT_EQ(bytes, std::vector<uint8_t>{9}) << c.path;
  }
}

}  // namespace
