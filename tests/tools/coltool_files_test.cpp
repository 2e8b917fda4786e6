/*
 * Gives coltool paths it must refuse, or must treat with care, and checks the exit code, the exact
 * words on standard error and what is left on disk afterwards. The first test runs a table of
 * refusals in one shared drive, so no run may disturb what the next one relies on. The others
 * cover a device node, a link to a file that may be replaced, and a standard output that is full.
 * Exact messages matter because they tell a deliberate refusal from a failure that merely happens
 * to give the same code.
 */
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_drive.h"
#include "tools/coltool_run.h"

namespace {

// One run that must exit with 1. The arguments are everything after the program's name, and the
// message repeats the path as it was typed, such as ./sheet.png or adir/.
struct PathCase {
  const char* name;
  const char* args;
  const char* message;  // all that coltool says on standard error
};

// Every refused path is named with what is wrong with it, and nothing is
// written: the tile set, the folder and the special files stay as they were.
TEST(ColtoolFiles, PathsThatCannotBeUsedAreNamedAndLeftAlone) {
  TempDrive drive;
  // The bytes are kept to compare after each run; the sheet made next serves the same purpose and
  // is a valid PNG, so importing it over itself is refused for the path and not for its content.
  std::string set = FileContent(SampleFile("SET.COL"));
  ASSERT_EQ(Coltool("export SET.COL sheet.png").code, 0);
  std::string sheet = FileContent("sheet.png");
  // Two more names for the tile set. Comparing path texts would miss both, so they test that
  // coltool recognises the file itself.
  ASSERT_EQ(link("SET.COL", "HARD.COL"), 0);
  ASSERT_EQ(symlink("SET.COL", "SOFT.COL"), 0);
  drive.MakeDir("adir");
  drive.MakeFile("empty.png", "");
  drive.MakeFile("notes.png", "a sheet of tiles, to be drawn\n");
  // Nobody holds the other end of these pipes. An ordinary open would wait for it, so a run that
  // opened one before checking its kind would hang.
  ASSERT_EQ(mkfifo("PIPE.COL", 0644), 0);
  ASSERT_EQ(mkfifo("pipe.png", 0644), 0);
  ASSERT_EQ(symlink("nothere.png", "dangling.png"), 0);
  drive.MakeFile("locked.tsx", "<tileset/>\n");
  // The mode bits do not stop root from writing, yet the refusal is expected whoever runs the
  // test.
  ASSERT_EQ(chmod("locked.tsx", 0444), 0);
  const PathCase cases[] = {
      {"export over its input", "export SET.COL SET.COL",
       "coltool: SET.COL: is the input file itself; give another name for the output\n"},
      {"export over a hard link to its input", "export SET.COL HARD.COL",
       "coltool: HARD.COL: is the input file itself; give another name for the output\n"},
      {"export over a symbolic link to its input", "export SET.COL SOFT.COL",
       "coltool: SOFT.COL: is the input file itself; give another name for the output\n"},
      {"import over its input", "import sheet.png ./sheet.png",
       "coltool: ./sheet.png: is the input file itself; give another name for the output\n"},
      {"output a folder", "export SET.COL adir/", "coltool: adir/: is a folder; give the name of a file to write\n"},
      {"output a folder without slash", "import sheet.png adir",
       "coltool: adir: is a folder; give the name of a file to write\n"},
      {"output in a missing folder", "export SET.COL nodir/out.png", "coltool: nodir/out.png: folder not found\n"},
      {"output a missing folder", "export SET.COL nodir/", "coltool: nodir/: folder not found\n"},
      {"tileset a folder", "tiled SET.COL adir", "coltool: adir: is a folder; give the name of a file to write\n"},
      {"output below a file", "export SET.COL SET.COL/out.png", "coltool: SET.COL/out.png: folder not found\n"},
      {"output a FIFO", "export SET.COL pipe.png",
       "coltool: pipe.png: is not a regular file; coltool replaces only regular files (give - for standard "
       "output)\n"},
      {"output a link that leads nowhere", "export SET.COL dangling.png", "coltool: dangling.png: the link leads nowhere\n"},
      {"tileset read-only", "tiled SET.COL locked.tsx", "coltool: locked.tsx: the file is read-only\n"},
      {"input a folder", "import adir OUT.COL", "coltool: adir: is a folder, not a file\n"},
      {"input a FIFO", "info PIPE.COL",
       "coltool: PIPE.COL: is not a regular file (a pipe, device or socket); give - to read standard input\n"},
      {"PNG input a FIFO", "import pipe.png OUT.COL",
       "coltool: pipe.png: is not a regular file (a pipe, device or socket); give - to read standard input\n"},
      {"input a device", "c /dev/zero", "coltool: /dev/zero: is not a regular file (a pipe, device or socket); give - "
                                        "to read standard input\n"},
      {"input missing", "import none.png OUT.COL", "coltool: none.png: no such file\n"},
      {"input below a file", "info SET.COL/x", "coltool: SET.COL/x: folder not found\n"},
      {"input empty", "import empty.png OUT.COL", "coltool: empty.png: the file is empty, not a PNG\n"},
      {"input text", "import notes.png OUT.COL", "coltool: notes.png: not a PNG file\n"},
      {"tile set empty", "info empty.png",
       "coltool: empty.png: not a KALDER tile file: 0 bytes, too short for the count\n"},
  };
  for (const PathCase& c : cases) {
    Outcome run = Coltool(c.args);
    EXPECT_EQ(run.code, 1) << c.name;
    EXPECT_EQ(run.err, c.message) << c.name;
    // Checked after every case, so damage is reported with the name of the run that did it.
    EXPECT_TRUE(FileContent("SET.COL") == set) << c.name;
    EXPECT_TRUE(FileContent("sheet.png") == sheet) << c.name;
  }
  struct stat st;
  // lstat looks at the link itself. stat would follow it and see the regular file behind, and for
  // dangling.png below it would fail altogether.
  ASSERT_EQ(lstat("SOFT.COL", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat("pipe.png", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(stat("adir", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  ASSERT_EQ(lstat("dangling.png", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_FALSE(std::ifstream("nothere.png").good()) << "nothing made where the link points";
  // The tiled command also writes a picture named after the tileset. If the tileset is refused the
  // picture must not appear either, which goes for locked.png here and adir.png below.
  EXPECT_FALSE(std::ifstream("locked.png").good()) << "no sheet without its tileset";
  EXPECT_EQ(FileContent("locked.tsx"), "<tileset/>\n");
  EXPECT_FALSE(std::ifstream("OUT.COL").good());
  EXPECT_FALSE(std::ifstream("adir.png").good());
}

// A device node given as the output is never replaced by the new file,
// even for root, who may rename over it. Made in the test's own drive, a
// copy of /dev/full, so no device of the machine is at risk.
TEST(ColtoolFiles, DeviceNodeAsOutputIsRefused) {
  TempDrive drive;
  SampleFile("SET.COL");
  // Making a character device needs privileges, so an ordinary user skips this test.
  if (mknod("full", S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make a device node here (needs root): " << std::strerror(errno);
  }
  Outcome run = Coltool("export SET.COL full");
  EXPECT_EQ(run.code, 1);
  // Writing into this node would fail for lack of space and also give code 1, so the text is what
  // shows that the kind of file was the reason.
  EXPECT_EQ(run.err,
            "coltool: full: is not a regular file; coltool replaces only regular files (give - for standard output)\n");
  struct stat st;
  ASSERT_EQ(stat("full", &st), 0);
  // A new file renamed over the node would show here as a regular file.
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// A symbolic link given as the output stays a link; the file it points to
// is replaced.
TEST(ColtoolFiles, OutputThroughALinkReplacesTheFileItPointsTo) {
  TempDrive drive;
  SampleFile("SET.COL");
  drive.MakeDir("art");
  drive.MakeFile("art/tiles.png", "old");
  // The target is relative to the folder the link is in, here the top of the drive.
  ASSERT_EQ(symlink("art/tiles.png", "tiles.png"), 0);
  Outcome run = Coltool("export SET.COL tiles.png");
  ASSERT_EQ(run.code, 0) << run.err;
  struct stat st;
  ASSERT_EQ(lstat("tiles.png", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // A PNG starts with one byte that is not a letter, followed by PNG. The old content would give
  // "ld".
  EXPECT_EQ(FileContent("art/tiles.png").substr(1, 3), "PNG");
}

// Whatever is printed, a standard output that cannot take it (a full disk)
// is a failure, not success.
TEST(ColtoolFiles, FailedWriteToStandardOutputExitsOne) {
  TempDrive drive;
  SampleFile("SET.COL");
  // Text, binary output, help and version are all included. Short output can wait in a buffer
  // until it is flushed, so the error may appear only at the very end of a run and has to be
  // noticed there.
  for (const char* args : {"info SET.COL", "c SET.COL", "export SET.COL -", "palette gpl", "palette act -", "--help",
                           "-h", "help", "--version", "help export", "import --help", "tiled -h"}) {
    // The braces make the redirection apply to the whole command that ColtoolCommand() gives.
    // Writes to /dev/full fail as on a full disk.
    Outcome run = Shell("{ " + ColtoolCommand() + " " + args + " >/dev/full; }");
    EXPECT_EQ(run.code, 1) << args;
    EXPECT_EQ(run.err, "coltool: cannot write to standard output: No space left on device\n") << args;
  }
}

}  // namespace
