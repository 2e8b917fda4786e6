#include "program/command_line.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_drive.h"

namespace {

using Action = CommandLine::Action;

TEST(CommandLine, OptionsFilesAndMistakes) {
  const struct {
    std::vector<std::string> args;
    Action action;
    std::string tileFile;
  } cases[] = {
      {{}, Action::Run, ""},
      {{"SET.COL"}, Action::Run, "SET.COL"},
      {{"/home/ann/my tiles.col"}, Action::Run, "/home/ann/my tiles.col"},
      {{"--help"}, Action::Help, ""},
      {{"-h"}, Action::Help, ""},
      {{"--version"}, Action::Version, ""},
      {{"SET.COL", "--version"}, Action::Version, ""},
      {{"--", "-odd.col"}, Action::Run, "-odd.col"},
      {{"-"}, Action::Run, "-"},
      {{"--bogus"}, Action::Usage, ""},
      {{"-x", "SET.COL"}, Action::Usage, ""},
      {{"A.COL", "B.COL"}, Action::Usage, ""},
      {{""}, Action::Usage, ""},
      {{"--", "--help", "x"}, Action::Usage, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "]";
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.tileFile, c.tileFile) << shown;
  }
}

struct Outcome {
  int code = -1;
  std::string out, err;
};

// The real editor without a display: whatever opens no window still works,
// and anything that tried to would fail for want of one.
Outcome Kalder(const std::string& args) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(KALDER_PATH) + " " + args +
                              " >run.out 2>run.err";
  const int status = std::system(command.c_str());
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileContent("run.out"), FileContent("run.err")};
}

TEST(KalderProgram, HelpVersionAndUsageNeedNoWindow) {
  TempDrive drive;
  const Outcome version = Kalder("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, std::string("kalder ") + KALDER_VERSION + "\n");
  EXPECT_EQ(version.err, "");

  const Outcome help = Kalder("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, kUsage);
  EXPECT_EQ(help.err, "");

  const Outcome wrong = Kalder("--colour");
  EXPECT_EQ(wrong.code, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err, kUsage);

  const Outcome file = Kalder("SET.COL");
  EXPECT_EQ(file.code, 1) << "a file to edit wants the window";
  EXPECT_EQ(file.out, "BGI Error: Graphics not initialized (use InitGraph)\n");
}

}  // namespace
