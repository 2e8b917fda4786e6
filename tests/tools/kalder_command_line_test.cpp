/*
 * Tests the editor's command line at two levels: ParseCommandLine and ShellQuoted are called
 * directly on tables of cases, while Kalder runs the built program through the shell and hands
 * back its exit code and both output streams. The recovery tests write copies with RecoveryFolder
 * and then compare what the program lists from the same folder, some of them while editors started
 * in the background hold those copies. The last tests hold the documents to the code: the manual's
 * synopsis goes back through the parser, and the Ctrl keys that the texts name are compared with
 * EditorShortcuts.
 */
#include "program/command_line.h"
#include "program/shell_quote.h"

#include "editor/recovery_copy.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/shortcuts.h"
#include "support/files.h"
#include "support/sample_tiles.h"
#include "support/source_tree.h"
#include "support/temp_drive.h"

namespace {

using Action = CommandLine::Action;

// The rows also settle how words affect each other. '--version' after a file wins over it and
// leaves tileFile empty. After '--' a word starting with '-' is a file, so '-- --help x' names two
// files and is a mistake, not a call for help; a bare '-' is refused even there.
TEST(CommandLine, OptionsFilesAndMistakes) {
  const struct {
    std::vector<std::string> args;
    Action action;
    std::string tileFile;
    // Rows that leave this out expect no preview.
    bool preview = false;
  } cases[] = {
      {{}, Action::Run, ""},
      {{"SET.COL"}, Action::Run, "SET.COL"},
      {{"--preview", "SET.COL"}, Action::Run, "SET.COL", true},
      {{"--preview"}, Action::Run, "", true},
      {{"--recover", "--preview"}, Action::Recover, "", true},
      {{"/home/ann/my tiles.col"}, Action::Run, "/home/ann/my tiles.col"},
      {{"--help"}, Action::Help, ""},
      {{"-h"}, Action::Help, ""},
      {{"--version"}, Action::Version, ""},
      {{"SET.COL", "--version"}, Action::Version, ""},
      {{"--", "-odd.col"}, Action::Run, "-odd.col"},
      {{"-"}, Action::Usage, ""},
      {{"--", "-"}, Action::Usage, ""},
      {{"./-"}, Action::Run, "./-"},
      {{"--bogus"}, Action::Usage, ""},
      {{"-x", "SET.COL"}, Action::Usage, ""},
      {{"A.COL", "B.COL"}, Action::Usage, ""},
      {{""}, Action::Usage, ""},
      {{"--", "--help", "x"}, Action::Usage, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    // The brackets keep empty and spaced arguments apart in a failure message: no arguments print
    // as nothing, one empty argument as [].
    for (const std::string& a : c.args) shown += "[" + a + "]";
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.tileFile, c.tileFile) << shown;
    EXPECT_EQ(line.preview, c.preview) << shown;
  }
}

// '--recover' and '--list' mean the same in either order, but '--list' alone is a mistake. The
// mistake is compared word for word, since the program prints it after 'kalder: ', and it must be
// empty for a line that is accepted.
TEST(CommandLine, RecoveringAndWhatIsWrongWithALine) {
  const struct {
    std::vector<std::string> args;
    Action action;
    std::string mistake;
  } cases[] = {
      {{"--recover"}, Action::Recover, ""},
      {{"--recover", "--list"}, Action::ListCopies, ""},
      {{"--list", "--recover"}, Action::ListCopies, ""},
      {{"--bogus"}, Action::Usage, "unrecognized option '--bogus'"},
      {{"-x"}, Action::Usage, "invalid option -- 'x'"},
      {{"--list"}, Action::Usage, "'--list' goes with '--recover'"},
      {{"--recover", "SET.COL"}, Action::Usage, "'--recover' takes no file"},
      {{"A.COL", "B.COL"}, Action::Usage, "one file at most"},
      {{"-"}, Action::Usage, "'-' is standard input, which holds no tile file (a file named - is ./-)"},
      {{"--tiled"}, Action::Usage, "option '--tiled' requires an argument"},
      {{"--tiled", "ROAD.COL"}, Action::Usage, "'--tiled' takes a tileset named .tsx, .tsj or .json"},
      {{"--tiled=maps/road.png", "ROAD.COL"}, Action::Usage, "'--tiled' takes a tileset named .tsx, .tsj or .json"},
      {{"--recover", "--list", "--tiled", "a.tsx"}, Action::Usage,
       "'--tiled' goes with a run of the editor, not '--list'"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    // The first argument labels the row, so each row of this table needs at least one; an empty
    // list would be read past its end.
    EXPECT_EQ(line.action, c.action) << c.args[0];
    EXPECT_EQ(line.mistake, c.mistake) << c.args[0];
  }
}

// The tileset kept in step is named by the option's value, in either form,
// beside a file or a recovery.
TEST(CommandLine, TheTilesetKeptInStepWithSave) {
  // The ending is matched without regard to case, but the name is kept as typed: road.TSJ comes
  // back as road.TSJ. A tileset without a file leaves tileFile empty and still runs the editor.
  const struct {
    std::vector<std::string> args;
    Action action;
    std::string tileFile, tileset;
  } cases[] = {
      {{"--tiled", "maps/road.tsx", "ROAD.COL"}, Action::Run, "ROAD.COL", "maps/road.tsx"},
      {{"ROAD.COL", "--tiled=road.TSJ"}, Action::Run, "ROAD.COL", "road.TSJ"},
      {{"--tiled", "road.json"}, Action::Run, "", "road.json"},
      {{"--recover", "--tiled", "road.tsx"}, Action::Recover, "", "road.tsx"},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << c.args[0] << ": " << line.mistake;
    EXPECT_EQ(line.tileFile, c.tileFile) << c.args[0];
    EXPECT_EQ(line.tileset, c.tileset) << c.args[0];
  }
}

// Names as ls --quoting-style=shell-escape writes them in a UTF-8 locale.
TEST(ShellQuoted, NamesAreQuotedAsLsQuotesThem) {
  // Plain names and valid UTF-8 pass unchanged. A lone apostrophe switches to double quotes, but
  // once a control character forces $'...' pieces, the apostrophe is written '\'' between single
  // quotes, as in the last row. The byte E9 with nothing after it is no valid UTF-8, so it becomes
  // octal: 0xE9 = 233 = 3*64 + 5*8 + 1, hence \351.
  const struct {
    std::string name, quoted;
  } cases[] = {
      {"/home/ann/.local/state/kalder/ROAD-20261218-234712.col", "/home/ann/.local/state/kalder/ROAD-20261218-234712.col"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"", "''"},
      {"a b", "'a b'"},
      {"a=b", "'a=b'"},
      {"x$y", "'x$y'"},
      {"~home", "'~home'"},
      {"q\"q", "'q\"q'"},
      {"it's", "\"it's\""},
      {"a\nb", "'a'$'\\n''b'"},
      {"tab\there", "'tab'$'\\t''here'"},
      {"bad\xe9", "'bad'$'\\351'"},
      {"/state\n/it's", "'/state'$'\\n''/it'\\''s'"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShellQuoted(c.name), c.quoted) << c.name;
}

// The result of one finished run. The code stays -1 when the program was ended by a signal rather
// than by exiting, so no expected exit code can match it.
struct Outcome {
  int code = -1;
  std::string out, err;
};

// The real editor without a display: whatever opens no window still works,
// and anything that tried to would fail for want of one.
Outcome Kalder(const std::string& args, const std::string& environment = "") {
  // The environment text stands among env's own arguments, so it may hold further options such as
  // '-u XDG_STATE_HOME' as well as NAME=value pairs, with the options first. The arguments are not
  // quoted: the shell splits them and obeys a redirection in them. Both output files have fixed
  // names in the current directory and are overwritten by each run.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + environment + " " +
                              std::string(KALDER_PATH) + " " + args + " >run.out 2>run.err";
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
  EXPECT_EQ(help.out, HelpText());
  EXPECT_EQ(help.err, "");

  // Exit code 2 marks a command line that was not understood, with the hint on standard error and
  // nothing on standard output; 1 is for a run that was understood but failed.
  const Outcome wrong = Kalder("--bogus");
  EXPECT_EQ(wrong.code, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err, "kalder: unrecognized option '--bogus'\nTry 'kalder --help' for more information.\n");

  // The shell connects a real, readable file to standard input, so the refusal comes from the '-'
  // itself and not from a lack of input.
  const Outcome input = Kalder("- <" + std::string(KALDER_PATH));
  EXPECT_EQ(input.code, 2);
  EXPECT_EQ(input.err, "kalder: '-' is standard input, which holds no tile file (a file named - is ./-)\n"
                       "Try 'kalder --help' for more information.\n");

  // This line parses well, so the run gets as far as opening the window and fails there, with 1
  // instead of 2.
  const Outcome file = Kalder("SET.COL");
  EXPECT_EQ(file.code, 1) << "a file to edit wants the window";
  EXPECT_EQ(file.err, "BGI Error: Graphics not initialized (use InitGraph)\n");
  EXPECT_EQ(file.out, "");
}

// The copies live in $XDG_STATE_HOME/kalder, or ~/.local/state/kalder
// when that is unset or relative; listing and a missing copy need no window.
TEST(KalderProgram, RecoveryCopiesAreListedFromTheStateFolder) {
  TempDrive drive;
  const std::string home = drive.root + "/home";
  // The second and third places lead to the same folder by different ways: the variable removed,
  // and the variable set to a relative path, which is ignored.
  const struct {
    std::string environment;
    std::string folder;
  } places[] = {
      {"HOME=" + home + " XDG_STATE_HOME=" + drive.root + "/state", drive.root + "/state/kalder"},
      {"-u XDG_STATE_HOME HOME=" + home, home + "/.local/state/kalder"},
      {"HOME=" + home + " XDG_STATE_HOME=relative", home + "/.local/state/kalder"},
  };
  for (const auto& place : places) {
    const Outcome none = Kalder("--recover", place.environment);
    EXPECT_EQ(none.code, 1) << place.environment;
    EXPECT_EQ(none.err, "kalder: no unsaved set is kept in " + place.folder + "\n");
    // Listing an empty folder prints nothing, while recovering from it is an error.
    EXPECT_EQ(Kalder("--recover --list", place.environment).out, "");

    const RecoveryFolder copies(place.folder);
    RecoveryRecord record;
    const TileImages tiles = SampleTiles();
    // The set is one flat array with the tiles back to back, so tile i starts at i *
    // kTileImageBytes.
    for (size_t i = 0; i < tiles.size(); ++i) std::copy(tiles[i].begin(), tiles[i].end(), record.set.begin() + i * kTileImageBytes);
    HeldCopy older, newer;
    record.setName = "C:\\A.COL";
    ASSERT_TRUE(copies.Write(record, older).Ok());
    record.setName = "NO_NAME";
    ASSERT_TRUE(copies.Write(record, newer).Ok());
    // The list is ordered by modification time, and two writes in a row may get the same one.
    // Setting the older copy back five seconds makes the order certain.
    std::filesystem::last_write_time(older.Path(),
                                     std::filesystem::last_write_time(newer.Path()) - std::chrono::seconds(5));
    // The path is taken before Release, while the copy is still held.
    const std::string ended = older.Path();
    older.Release();
    // This process still holds the newer copy, so the program, a separate process, must report
    // that one as in use and the released one as free.
    const Outcome listed = Kalder("--list --recover", place.environment);
    EXPECT_EQ(listed.code, 0);
    EXPECT_EQ(listed.out, newer.Path() + " (in use)\n" + ended + "\n") << "newest first, held or not";
    // The next place may be the same folder, and each pass begins by expecting it to hold no
    // copies.
    std::filesystem::remove_all(place.folder);
  }
}

// What the editor prints without a window fails as a write on a full disk
// fails: named on standard error, with exit code 1, not lost.
TEST(KalderProgram, AFailedWriteOnStandardOutputExitsOne) {
  TempDrive drive;
  const std::string state = "XDG_STATE_HOME=" + drive.root + "/state";
  RecoveryRecord record;
  const TileImages tiles = SampleTiles();
  for (size_t i = 0; i < tiles.size(); ++i) std::copy(tiles[i].begin(), tiles[i].end(), record.set.begin() + i * kTileImageBytes);
  record.setName = "NO_NAME";
  HeldCopy copy;
  ASSERT_TRUE(RecoveryFolder(drive.root + "/state/kalder").Write(record, copy).Ok());
  for (const char* args : {"--help", "--version", "--recover --list"}) {
    // Writes to /dev/full fail with 'no space left', as on a full disk. Kalder can't be used here
    // because it sends standard output to a file of its own. The braces put the shell's own
    // messages in run.err too, should the redirection itself fail.
    const std::string command = "{ env -u DISPLAY " + state + " " + std::string(KALDER_PATH) + " " + args +
                                " >/dev/full; } 2>run.err";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << args;
    EXPECT_EQ(FileContent("run.err"), "kalder: cannot write to standard output: No space left on device\n") << args;
  }
}

// The manual page's SYNOPSIS as plain forms, one a line: "kalder
// [--preview] [FILE.COL]".
std::vector<std::string> SynopsisForms(const std::string& manual) {
  // The 13 skips the heading, '.SH SYNOPSIS' and its line break, so reading starts at the first
  // line below it and stops at the next .SH.
  std::istringstream lines(manual.substr(manual.find(".SH SYNOPSIS\n") + 13));
  std::vector<std::string> forms(1);
  for (std::string line; std::getline(lines, line) && line.rfind(".SH", 0) != 0;) {
    if (line == ".br") {
      forms.emplace_back();
      continue;
    }
    // On a line without a space, find gives npos and the whole line counts as the macro, leaving
    // no text.
    const std::string macro = line.substr(0, line.find(' '));
    const bool alternating = macro.size() == 3;  // .RB, .BR, .RI: the words run together
    std::string text, word;
    bool quoted = false;
    // The added space ends the last word, which would otherwise never reach text. For example,
    // '.RB [ \-\-preview ]' has the words '[', '\-\-preview' and ']', which join to
    // '[\-\-preview]', while '.B kalder \-\-help' keeps the space between its two words. A space
    // inside double quotes belongs to the word.
    for (char c : line.substr(macro.size()) + " ") {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ' ' && !quoted) {
        if (!word.empty() && !alternating && !text.empty()) text += ' ';
        text += word;
        word.clear();
      } else {
        word += c;
      }
    }
    // Source lines of one form are joined by a space, and the escaped hyphens become the plain
    // ones a user types.
    forms.back() += (forms.back().empty() ? "" : " ") + std::regex_replace(text, std::regex(R"(\\-)"), "-");
  }
  return forms;
}

// Each form the manual page's SYNOPSIS shows is a command line the editor
// takes, and together they show every way it starts: with or without the
// preview, running or recovering.
TEST(KalderDocs, TheSynopsisShowsEveryWayTheEditorStarts) {
  std::set<std::pair<Action, bool>> shown;
  for (const std::string& form : SynopsisForms(FileContent(SourcePath("man/kalder.1")))) {
    // Dropping the brackets takes all optional parts at once: '[--preview] [FILE.COL]' is parsed
    // as '--preview FILE.COL'. That is why running and recovering are expected below with the
    // preview on.
    std::string all = std::regex_replace(form, std::regex(R"([\[\]])"), "");
    ASSERT_EQ(all.rfind("kalder ", 0), 0u) << form;
    // The 7 is the length of 'kalder '. What follows is split at each '|', and every alternative
    // is parsed as a command line of its own.
    std::istringstream alternatives(all.substr(7));
    for (std::string alternative; std::getline(alternatives, alternative, '|');) {
      std::istringstream words(alternative);
      std::vector<std::string> args;
      for (std::string word; words >> word;) args.push_back(word);
      const CommandLine line = ParseCommandLine(args);
      EXPECT_NE(line.action, Action::Usage) << form << ": " << line.mistake;
      shown.insert({line.action, line.preview});
    }
  }
  const std::set<std::pair<Action, bool>> ways = {{Action::Run, true}, {Action::Recover, true},
                                                  {Action::ListCopies, false}, {Action::Help, false},
                                                  {Action::Version, false}};
  EXPECT_EQ(shown, ways);
}

// A kalder run in the background with SDL's dummy display: it runs as on a
// desktop, waiting for input that never comes, until it is killed.
pid_t StartKalder(const std::string& args, const std::string& environment) {
  // With exec the shell is replaced by env, and env by the editor, all under the process id that
  // fork returned. Without it the shell could stay in between, and Kill would end the shell and
  // leave the editor running.
  const std::string command = "exec env SDL_VIDEODRIVER=dummy " + environment + " " + std::string(KALDER_PATH) + " " +
                              args + " >/dev/null 2>&1";
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only if the shell can't be started. _exit skips the exit handlers and buffered
    // output that the child inherited from the test.
    _exit(127);
  }
  return pid;
}

void Kill(pid_t pid) {
  // SIGKILL can't be caught, so the editor gets no chance to tidy up. Waiting then makes sure that
  // the process has ended before the caller looks at what it held.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// What --recover --list says once it says want, or after ten seconds.
std::string ListOnceItSays(const std::string& want, const std::string& environment) {
  std::string listed;
  // 200 tries with 50 ms between them make the ten seconds, plus the time of the runs. The last
  // listing is returned even when it never matched, so the caller's comparison shows it.
  for (int tries = 0; tries < 200; ++tries) {
    listed = Kalder("--recover --list", environment).out;
    if (listed == want) break;
    usleep(50000);
  }
  return listed;
}

// Two editors recovering at once: each takes a copy of its own, the newest
// first; a third is told the copies are open elsewhere; a killed editor's
// copy is free again.
TEST(KalderProgram, EachCopyIsOpenInOneEditorAtMost) {
  TempDrive drive;
  const std::string environment = "HOME=" + drive.root + " XDG_STATE_HOME=" + drive.root + "/state";
  const RecoveryFolder copies(drive.root + "/state/kalder");
  RecoveryRecord record;
  const TileImages tiles = SampleTiles();
  for (size_t i = 0; i < tiles.size(); ++i) std::copy(tiles[i].begin(), tiles[i].end(), record.set.begin() + i * kTileImageBytes);
  record.directory = drive.root;
  std::string older, newer;
  for (std::string* path : {&older, &newer}) {
    // The copy is declared inside the loop so that the test's hold on it ends with each pass. Both
    // files stay on disk, free for the editors started below.
    HeldCopy copy;
    record.setName = path == &older ? "C:\\OLD.COL" : "C:\\NEW.COL";
    ASSERT_TRUE(copies.Write(record, copy).Ok());
    *path = copy.Path();
  }
  std::filesystem::last_write_time(older, std::filesystem::last_write_time(newer) - std::chrono::seconds(5));

  const pid_t first = StartKalder("--recover", environment);
  EXPECT_EQ(ListOnceItSays(newer + " (in use)\n" + older + "\n", environment), newer + " (in use)\n" + older + "\n")
      << "the first takes the newest";
  // Started only after the listing has shown the first editor's hold, so which editor gets which
  // copy doesn't depend on their speed.
  const pid_t second = StartKalder("--recover", environment);
  const std::string both = newer + " (in use)\n" + older + " (in use)\n";
  EXPECT_EQ(ListOnceItSays(both, environment), both) << "the second the next";
  const Outcome third = Kalder("--recover", environment);
  EXPECT_EQ(third.code, 1);
  EXPECT_EQ(third.err, "kalder: the unsaved sets kept in " + drive.root + "/state/kalder are all open in other editors\n");
  Kill(first);
  EXPECT_EQ(ListOnceItSays(newer + "\n" + older + " (in use)\n", environment), newer + "\n" + older + " (in use)\n")
      << "killed, the first gives its copy up";
  Kill(second);
  // One listing is enough here, since Kill returns after the editor has ended.
  EXPECT_EQ(Kalder("--recover --list", environment).out, newer + "\n" + older + "\n");
}

// Every key with Ctrl that a text names.
std::set<std::string> CtrlKeysIn(const std::string& text) {
  // The word boundary keeps a single letter from matching the start of a word: 'Ctrl+Save' gives
  // no key. 'Ctrl+Shift+Z' is taken whole, as one key. The names come out as written, so they
  // compare directly with the names in the table.
  static const std::regex key(R"(Ctrl\+(Shift\+)?(Left|Right|Up|Down|[A-Z])\b)");
  std::set<std::string> keys;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it) {
    keys.insert(it->str());
  }
  return keys;
}

// The user's guides name every key of the editor's table, and no key it
// does not take: the help, the manual page and the README's part on using
// the editor.
TEST(KalderKeys, HelpManualAndReadmeNameEveryShortcutAndNoOther) {
  std::set<std::string> table;
  for (const EditorShortcut& shortcut : EditorShortcuts()) table.insert(shortcut.name);
  ASSERT_EQ(table.size(), EditorShortcuts().size()) << "each key once";

  TempDrive drive;
  EXPECT_EQ(CtrlKeysIn(Kalder("--help").out), table) << "kalder --help";

  // Counting the pages keeps the loop from passing without having compared anything, if no page
  // has the stem 'kalder'.
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("man"))) {
    if (entry.path().stem() != "kalder") continue;
    ++pages;
    EXPECT_EQ(CtrlKeysIn(FileContent(entry.path().string())), table) << entry.path();
  }
  EXPECT_EQ(pages, 1) << "the editor's manual page";

  const std::string readme = FileContent(SourcePath("README.md"));
  const size_t start = readme.find("\n## Using the editor\n");
  ASSERT_NE(start, std::string::npos);
  // Searching from start + 1 steps over the line break of the section's own heading. '### '
  // headings don't match, so subsections are included. If this is the last section, end is npos
  // and substr takes everything up to the end of the text.
  const size_t end = readme.find("\n## ", start + 1);
  EXPECT_EQ(CtrlKeysIn(readme.substr(start, end - start)), table) << "the README's Using the editor";
}

}  // namespace
