#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/sample_tiles.h"
#include "support/source_tree.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

bool Executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR) != 0;
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A make target as a user runs it, with the release build of its own below
// the test's build folder; the make that may run these tests is kept out.
int Make(const std::string& target, const std::string& variables, const std::string& log) {
  return Shell("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C \"" + std::string(KALDER_SOURCE_DIR) + "\" " +
               target + " RELEASE_DIR=\"" + INSTALL_BUILD_DIR + "\" " + variables + " >" + log + " 2>&1");
}

// Every regular file below dir, as paths relative to it.
std::set<std::string> FilesBelow(const std::string& dir) {
  std::set<std::string> files;
  if (!fs::exists(dir)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), dir).string());
  }
  return files;
}

struct Rgba {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // four bytes a pixel
  const uint8_t* At(int x, int y) const { return &pixels[4 * static_cast<size_t>(y * width + x)]; }
};

bool ReadRgba(const std::string& path, Rgba& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  const bool read = png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return read;
}

constexpr const char* kInstalled[] = {
    "bin/kalder",
    "bin/coltool",
    "share/applications/kalder.desktop",
    "share/mime/packages/kalder.xml",
    "share/thumbnailers/kalder.thumbnailer",
    "share/metainfo/org.example.kalder.metainfo.xml",
    "share/man/man1/kalder.1",
    "share/man/man1/coltool.1",
    "share/doc/kalder/README.md",
    "share/doc/kalder/LICENSE",
    "share/icons/hicolor/16x16/apps/kalder.png",
    "share/icons/hicolor/32x32/apps/kalder.png",
    "share/icons/hicolor/48x48/apps/kalder.png",
    "share/icons/hicolor/64x64/apps/kalder.png",
    "share/icons/hicolor/128x128/apps/kalder.png",
    "share/icons/hicolor/256x256/apps/kalder.png",
    "share/icons/hicolor/16x16/mimetypes/application-x-kalder-tiles.png",
    "share/icons/hicolor/32x32/mimetypes/application-x-kalder-tiles.png",
    "share/icons/hicolor/48x48/mimetypes/application-x-kalder-tiles.png",
    "share/icons/hicolor/64x64/mimetypes/application-x-kalder-tiles.png",
    "share/icons/hicolor/128x128/mimetypes/application-x-kalder-tiles.png",
    "share/icons/hicolor/256x256/mimetypes/application-x-kalder-tiles.png",
};

// One make install under /opt/kalder in a scratch DESTDIR, shared by the
// checks of what it installed.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    drive_ = new TempDrive;
    code_ = Make("install", "DESTDIR=" + drive_->root + "/stage PREFIX=/opt/kalder", drive_->root + "/install.log");
  }
  static void TearDownTestSuite() {
    delete drive_;
    drive_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(code_, 0) << FileContent(drive_->root + "/install.log"); }
  static std::string Prefix() { return drive_->root + "/stage/opt/kalder"; }

  static TempDrive* drive_;
  static int code_;
};
TempDrive* Installed::drive_ = nullptr;
int Installed::code_ = -1;

TEST_F(Installed, EveryFileStandsWhereTheSystemLooksForIt) {
  std::set<std::string> expected(std::begin(kInstalled), std::end(kInstalled));
  EXPECT_EQ(FilesBelow(Prefix()), expected);
  EXPECT_TRUE(Executable(Prefix() + "/bin/kalder"));
  EXPECT_TRUE(Executable(Prefix() + "/bin/coltool"));
  EXPECT_EQ(FileContent(Prefix() + "/share/doc/kalder/README.md"), FileContent(SourcePath("README.md")));

  const std::string desktop = FileContent(Prefix() + "/share/applications/kalder.desktop");
  for (const char* line : {"Exec=kalder %f\n", "Icon=kalder\n", "MimeType=application/x-kalder-tiles;\n"}) {
    EXPECT_NE(desktop.find(line), std::string::npos) << line;
  }

  // The installed tool works from anywhere.
  std::ofstream("SAMPLE.COL", std::ios::binary)
      .write(reinterpret_cast<const char*>(EncodeTileFile(SampleTiles()).data()), kTileFileBytes);
  EXPECT_EQ(Shell(Prefix() + "/bin/coltool info SAMPLE.COL >/dev/null"), 0);
  EXPECT_EQ(Shell(Prefix() + "/bin/kalder --version >/dev/null"), 0);

  // A file manager runs the thumbnailer's command with its own names in it.
  const std::string thumbnailer = FileContent(Prefix() + "/share/thumbnailers/kalder.thumbnailer");
  EXPECT_NE(thumbnailer.find("TryExec=coltool\n"), std::string::npos) << thumbnailer;
  EXPECT_NE(thumbnailer.find("MimeType=application/x-kalder-tiles;\n"), std::string::npos) << thumbnailer;
  const std::string execKey = "Exec=coltool ";
  const size_t exec = thumbnailer.find(execKey);
  ASSERT_NE(exec, std::string::npos) << thumbnailer;
  std::string command = thumbnailer.substr(exec + execKey.size());
  command = command.substr(0, command.find('\n'));
  for (const auto& [code, value] : {std::pair<std::string, std::string>{"%i", "SAMPLE.COL"}, {"%o", "thumb.png"}, {"%s", "256"}}) {
    command.replace(command.find(code), code.size(), value);
  }
  ASSERT_EQ(Shell(Prefix() + "/bin/coltool " + command), 0) << command;
  EXPECT_EQ(FileContent("thumb.png").substr(1, 3), "PNG");
}

TEST_F(Installed, TheValidatorsOfEachFileFindNothingToSay) {
  const std::string p = Prefix();
  // appstreamcli fails on a warning and always reports its verdict; the
  // others may pass with warnings, which they print.
  const struct {
    const char* what;
    std::string command;
    bool silent;
  } checks[] = {
      {"desktop entry", "desktop-file-validate " + p + "/share/applications/kalder.desktop", true},
      {"AppStream", "appstreamcli validate --no-net --pedantic " + p + "/share/metainfo/org.example.kalder.metainfo.xml",
       false},
      {"kalder(1)", "groff -ww -z -man " + p + "/share/man/man1/kalder.1", true},
      {"coltool(1)", "groff -ww -z -man " + p + "/share/man/man1/coltool.1", true},
  };
  for (const auto& c : checks) {
    EXPECT_EQ(Shell(c.command + " >check.out 2>&1"), 0) << c.what << ":\n" << FileContent("check.out");
    if (c.silent) {
      EXPECT_EQ(FileContent("check.out"), "") << c.what;
    }
  }
}

// The database a desktop builds from the installed type, asked as a file
// manager asks it: tile files by their fixed fields (the count 12, the first
// offset 44, the first record's size 246, width and height 20 and its
// image's header), whatever their name; a name alone claims nothing, since
// other programs write .col files too (an Animator Pro palette), and a file
// that differs in one of those fields is no tile file.
TEST_F(Installed, TheTileFileTypeIsKnownByContent) {
  fs::create_directories("mime/packages");
  fs::copy_file(Prefix() + "/share/mime/packages/kalder.xml", "mime/packages/kalder.xml");
  const std::string here = fs::current_path().string();
  const std::string data = "XDG_DATA_HOME=" + here + " XDG_DATA_DIRS=" + here + " ";
  ASSERT_EQ(Shell(data + "update-mime-database " + here + "/mime >mime.log 2>&1"), 0) << FileContent("mime.log");
  EXPECT_EQ(FileContent("mime.log"), "");
  EXPECT_EQ(FileContent("mime/globs2").find("application/x-kalder-tiles"), std::string::npos)
      << FileContent("mime/globs2");

  const std::vector<uint8_t> tiles = EncodeTileFile(SampleTiles());
  const std::string set(tiles.begin(), tiles.end());
  std::string wideTile = set;
  wideTile[54] = 21;
  std::string animatorPalette = std::string("\x08\x03\0\0\x23\xB1\0\0", 8) + std::string(768, '\0');
  const struct {
    const char* file;
    std::string content;
    const char* type;
  } cases[] = {
      {"tiles.dat", set, "application/x-kalder-tiles"},
      {"ROAD.COL", set, "application/x-kalder-tiles"},
      {"PALETTE.COL", animatorPalette, "application/octet-stream"},
      {"WIDE.COL", wideTile, "application/octet-stream"},
      {"data.dat", std::string("\x0c\0\0\0", 4), "application/octet-stream"},
      {"short.dat", set.substr(0, 40), "application/octet-stream"},
  };
  for (const auto& c : cases) {
    std::ofstream(c.file, std::ios::binary) << c.content;
    EXPECT_EQ(Shell(data + "xdg-mime query filetype " + c.file + " >type.out 2>&1"), 0) << FileContent("type.out");
    EXPECT_EQ(FileContent("type.out"), std::string(c.type) + "\n") << c.file;
  }
}

// Pixel art scaled by a whole factor: every pixel equals the top-left one
// of its block, and the corners show the background. The program and its
// tile files each have their own.
TEST_F(Installed, IconsAreTheSameArtAtEveryWholeScaleOnAClearBackground) {
  Rgba program;
  for (const char* icon : {"apps/kalder.png", "mimetypes/application-x-kalder-tiles.png"}) {
    Rgba base;
    ASSERT_TRUE(ReadRgba(Prefix() + "/share/icons/hicolor/16x16/" + icon, base)) << icon;
    ASSERT_EQ(base.width, 16);
    for (int size : {16, 32, 48, 64, 128, 256}) {
      const std::string dir = std::to_string(size) + "x" + std::to_string(size);
      Rgba scaled;
      ASSERT_TRUE(ReadRgba(Prefix() + "/share/icons/hicolor/" + dir + "/" + icon, scaled)) << dir << icon;
      ASSERT_EQ(scaled.width, size);
      ASSERT_EQ(scaled.height, size);
      const int scale = size / 16;
      int mismatches = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          mismatches += std::memcmp(scaled.At(x, y), base.At(x / scale, y / scale), 4) != 0;
      EXPECT_EQ(mismatches, 0) << dir << icon;
      EXPECT_EQ(scaled.At(0, 0)[3], 0) << dir << icon << ": transparent corner";
      EXPECT_EQ(scaled.At(size - 1, 0)[3], 0) << dir << icon;
    }
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) opaque += base.At(x, y)[3] == 0xFF;
    EXPECT_GT(opaque, 64) << icon << ": a picture, not an empty square";
    EXPECT_LT(opaque, 256) << icon << ": with a background that shows through";
    if (program.pixels.empty()) {
      program = base;
    } else {
      EXPECT_NE(base.pixels, program.pixels) << "a tile file's icon of its own";
    }
  }
}

TEST(MakeUninstall, RemovesExactlyTheFilesInstallWrote) {
  TempDrive drive;
  const std::string stage = drive.root + "/stage";
  // What was there before, the program's folders among them, must stay.
  drive.MakeFile("stage/usr/local/share/applications/other.desktop", "[Desktop Entry]\n");
  drive.MakeFile("stage/usr/local/share/icons/hicolor/48x48/apps/other.png", "png");
  drive.MakeFile("stage/usr/local/bin/tool", "#!/bin/sh\n");
  const std::set<std::string> before = FilesBelow(stage);

  ASSERT_EQ(Make("install", "DESTDIR=" + stage, "install.log"), 0) << FileContent("install.log");
  std::set<std::string> added;
  for (const std::string& file : FilesBelow(stage)) {
    if (!before.count(file)) added.insert(file);
  }
  EXPECT_EQ(added.size(), std::size(kInstalled));

  ASSERT_EQ(Make("uninstall", "DESTDIR=" + stage, "uninstall.log"), 0) << FileContent("uninstall.log");
  EXPECT_EQ(FilesBelow(stage), before);
  EXPECT_FALSE(fs::exists(stage + "/usr/local/share/doc/kalder")) << "its own folder goes too";
  EXPECT_TRUE(fs::exists(stage + "/usr/local/share/applications")) << "shared folders stay";
}

// The file type a user registered after make install, as the README says,
// is gone from the database once make uninstall has run.
TEST(MakeUninstall, TheRegisteredFileTypeGoesWithTheProgram) {
  TempDrive drive;
  const std::string stage = drive.root + "/stage";
  const std::string mime = stage + "/usr/local/share/mime";
  ASSERT_EQ(Make("install", "DESTDIR=" + stage, "install.log"), 0) << FileContent("install.log");
  ASSERT_EQ(Shell("update-mime-database " + mime + " >/dev/null 2>&1"), 0);
  ASSERT_NE(FileContent(mime + "/types").find("application/x-kalder-tiles"), std::string::npos);

  ASSERT_EQ(Make("uninstall", "DESTDIR=" + stage, "uninstall.log"), 0) << FileContent("uninstall.log");
  EXPECT_EQ(FileContent(mime + "/types").find("application/x-kalder-tiles"), std::string::npos)
      << FileContent("uninstall.log");
}

}  // namespace
