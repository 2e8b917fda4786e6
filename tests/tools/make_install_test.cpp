#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/png_io.h"
#include "support/files.h"
#include "support/sample_tiles.h"
#include "support/source_tree.h"
#include "support/temp_drive.h"

namespace {

bool Executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR) != 0;
}

// make install as a user runs it, in a release build of its own below the
// test's build folder; the make that may run these tests is kept out.
int MakeInstall(const std::string& variables, const std::string& log) {
  std::string command = "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C \"" +
                        std::string(KALDER_SOURCE_DIR) + "\" install RELEASE_DIR=\"" +
                        INSTALL_BUILD_DIR + "\" " + variables + " >" + log + " 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MakeInstall, PutsProgramsDesktopEntryIconAndReadmeUnderDestdirAndPrefix) {
  TempDrive drive;
  ASSERT_EQ(MakeInstall("DESTDIR=" + drive.root + "/stage", "default.log"), 0) << FileContent("default.log");
  EXPECT_TRUE(Executable(drive.root + "/stage/usr/local/bin/kalder"));
  EXPECT_TRUE(Executable(drive.root + "/stage/usr/local/bin/coltool"));

  ASSERT_EQ(MakeInstall("DESTDIR=" + drive.root + "/stage PREFIX=/opt/kalder", "opt.log"), 0) << FileContent("opt.log");
  const std::string prefix = drive.root + "/stage/opt/kalder";
  EXPECT_TRUE(Executable(prefix + "/bin/kalder"));
  EXPECT_TRUE(Executable(prefix + "/bin/coltool"));

  std::string desktop = FileContent(prefix + "/share/applications/kalder.desktop");
  EXPECT_EQ(desktop.rfind("[Desktop Entry]\n", 0), 0u) << desktop;
  for (const char* line : {"Type=Application\n", "Exec=kalder\n", "Icon=kalder\n", "Categories=Graphics;"}) {
    EXPECT_NE(desktop.find(line), std::string::npos) << line;
  }
  platform::IndexedImage icon;
  std::string error;
  ASSERT_TRUE(platform::ReadPng(prefix + "/share/icons/hicolor/48x48/apps/kalder.png", icon, error)) << error;
  EXPECT_EQ(icon.width, 48);
  EXPECT_EQ(icon.height, 48);
  EXPECT_EQ(FileContent(prefix + "/share/doc/kalder/README.md"),
            FileContent(SourcePath("README.md")));

  // The installed tool works from anywhere.
  std::ofstream("SAMPLE.COL", std::ios::binary)
      .write(reinterpret_cast<const char*>(EncodeTileFile(SampleTiles()).data()), kTileFileBytes);
  EXPECT_EQ(std::system((prefix + "/bin/coltool info SAMPLE.COL >/dev/null").c_str()), 0);
}

}  // namespace
