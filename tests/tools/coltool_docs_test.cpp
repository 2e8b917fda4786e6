#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "command_table.h"
#include "support/files.h"
#include "support/source_tree.h"

namespace {

using Names = std::set<std::string>;

bool StartsWith(const std::string& line, const std::string& start) { return line.rfind(start, 0) == 0; }

// The word after start on every line that begins with it (and follows a
// line that is after, where after is given), between the line that begins
// with from and the next that begins with until.
Names WordsAfter(const std::string& text, const std::string& from, const std::string& until,
                 const std::string& start, const std::string& after = "") {
  std::istringstream lines(text);
  Names words;
  bool inside = false;
  std::string previous;
  for (std::string line; std::getline(lines, line); previous = line) {
    if (inside && StartsWith(line, until)) break;
    if (StartsWith(line, from)) inside = true;
    if (inside && StartsWith(line, start) && (after.empty() || previous == after)) {
      std::istringstream rest(line.substr(start.size()));
      std::string word;
      if (rest >> word) words.insert(word);
    }
  }
  return words;
}

// The README and the manual page name coltool's commands by hand: each
// place names exactly the commands coltool runs.
TEST(ColtoolDocs, TheReadmeAndTheManualPageNameExactlyTheCommands) {
  Names commands;
  for (const Command& command : Commands()) commands.insert(command.name);
  const std::string readme = FileContent(SourcePath("README.md"));
  const std::string manual = FileContent(SourcePath("man/coltool.1"));
  Names synopsis = WordsAfter(manual, ".SH SYNOPSIS", ".SH ", ".B coltool ");
  synopsis.erase("help");  // coltool help COMMAND, which every command answers

  EXPECT_EQ(WordsAfter(readme, "## coltool", "## ", "    coltool "), commands) << "README.md, ## coltool";
  EXPECT_EQ(synopsis, commands) << "coltool.1, SYNOPSIS";
  EXPECT_EQ(WordsAfter(manual, ".SH DESCRIPTION", ".SH ", ".B ", ".TP"), commands) << "coltool.1, DESCRIPTION";
}

}  // namespace
