#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "command_table.h"
#include "support/files.h"
#include "support/source_tree.h"
#include "tools/coltool_run.h"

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

// Every option a command's help names, and -h, has its entry under
// OPTIONS in the manual page.
TEST(ColtoolDocs, TheManualPageListsEveryOptionTheCommandsTake) {
  const std::string manual = FileContent(SourcePath("man/coltool.1"));
  static const std::regex option(R"((^|[\s"])(--[a-z]+|-h)\b)");
  const auto options = [](const std::string& text) {
    Names found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it) {
      found.insert((*it)[2].str());
    }
    return found;
  };
  Names taken = {"-h"};
  for (const Command& command : Commands()) {
    const Outcome help = Coltool(std::string("help ") + command.name);
    ASSERT_EQ(help.code, 0) << command.name;
    taken.merge(options(help.out));
  }
  // The line after each .TP under OPTIONS is an entry's heading.
  std::string headings;
  std::istringstream lines(manual.substr(manual.find(".SH OPTIONS"), manual.find(".SH EXIT") - manual.find(".SH OPTIONS")));
  std::string previous;
  for (std::string line; std::getline(lines, line); previous = line) {
    if (previous == ".TP") headings += std::regex_replace(line, std::regex(R"(\\-)"), "-") + "\n";
  }
  const Names entries = options(headings);
  for (const std::string& name : taken) EXPECT_EQ(entries.count(name), 1u) << name << " has no entry under OPTIONS";
  EXPECT_TRUE(taken.count("--nearest") && taken.count("--layout")) << "the helps are read";
}

// A page the manuals point to by name is named in the section it is
// installed in.
TEST(ColtoolDocs, TheManualPagesPointToEachOtherInTheirOwnSections) {
  for (const char* page : {"man/coltool.1", "man/kalder.1"}) {
    const std::string manual = FileContent(SourcePath(page));
    static const std::regex reference(R"(\.BR (kalder|coltool) \((\d)\))");
    for (auto it = std::sregex_iterator(manual.begin(), manual.end(), reference); it != std::sregex_iterator(); ++it) {
      EXPECT_EQ((*it)[2].str(), "1") << page << ": " << it->str();
    }
  }
}

}  // namespace
