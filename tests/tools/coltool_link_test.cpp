#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "formats/share_link.h"
#include "inflate/zlib_inflate.h"
#include "support/decoded_link.h"
#include "support/source_tree.h"
#include "support/temp_drive.h"
#include "tools/coltool_run.h"

namespace {

const char kPage[] = "https://example.org/kalder/";

// The link's payload, without the line's end.
std::string PayloadOf(const std::string& printed) {
  return printed.substr(printed.find('#') + 1, printed.size() - printed.find('#') - 2);
}

// A file the editor wrote comes back byte for byte, from the whole link
// or the payload alone, to a file or to standard output.
TEST(ColtoolLink, LinkThenUnlinkGivesTheSameFile) {
  TempDrive drive;
  const std::string drawn = FileContent(SourcePath("tests/support/sets/ITEMS.COL"));
  drive.MakeFile("ITEMS.COL", drawn);
  const std::string sample = FileContent(SampleFile("SAMPLE.COL"));
  const std::vector<std::pair<std::string, std::string>> files = {{"ITEMS.COL", drawn}, {"SAMPLE.COL", sample}};
  for (const auto& [file, bytes] : files) {
    const Outcome link = Coltool("link " + file + " " + kPage);
    ASSERT_EQ(link.code, 0) << link.err;
    EXPECT_EQ(link.out.rfind(std::string(kPage) + "#k1.", 0), 0u) << link.out;
    EXPECT_EQ(link.out.back(), '\n');
    ASSERT_EQ(Coltool("unlink '" + link.out.substr(0, link.out.size() - 1) + "' BACK.COL").code, 0);
    EXPECT_TRUE(FileContent("BACK.COL") == bytes) << file;
    const Outcome out = Coltool("unlink " + PayloadOf(link.out) + " -");
    ASSERT_EQ(out.code, 0) << out.err;
    EXPECT_TRUE(out.out == bytes) << file;
  }
}

// The fragment a page address had is replaced; standard input works as
// every command's does.
TEST(ColtoolLink, TheAddressLosesItsOwnFragment) {
  TempDrive drive;
  SampleFile("SET.COL");
  const Outcome link = Coltool("link SET.COL 'https://example.org/k/#k1.old' ");
  const Outcome piped = Shell("timeout 20 " + ColtoolCommand() + " link - https://example.org/k/ < SET.COL");
  ASSERT_EQ(link.code, 0) << link.err;
  ASSERT_EQ(piped.code, 0) << piped.err;
  EXPECT_EQ(link.out.find("#k1.old"), std::string::npos) << link.out;
  EXPECT_EQ(link.out.find('#'), link.out.rfind('#')) << link.out;
}

// The page opens the set under the name the editor shows for the file:
// its DOS name, or its alias.
TEST(ColtoolLink, TheSetIsNamedAsTheEditorShowsTheFile) {
  TempDrive drive;
  drive.MakeFile("a long name.col", FileContent(SampleFile("road.col")));
  const std::vector<std::pair<std::string, std::string>> names = {
      {"road.col", "ROAD.COL"}, {"'a long name.col'", "ALONGN~1.COL"}, {"-", ""}};
  for (const auto& [file, name] : names) {
    const Outcome link = Shell("timeout 20 " + ColtoolCommand() + " link " + file + " x < road.col");
    ASSERT_EQ(link.code, 0) << link.err;
    SharedSet shared;
    std::string why;
    ASSERT_TRUE(Decoded(link.out.substr(0, link.out.size() - 1), shared, why)) << why;
    EXPECT_EQ(shared.name, name) << file;
  }
}

// A bad link: exit 1, what is wrong with it, and nothing written, neither
// a new file nor over an old one.
TEST(ColtoolLink, ABadLinkWritesNothingAndSaysWhatIsWrong) {
  TempDrive drive;
  SampleFile("SET.COL");
  const std::string good = PayloadOf(Coltool("link SET.COL x").out);
  drive.MakeFile("OLD.COL", "kept as it was");
  struct Case {
    std::string link;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"https://example.org/#top", "coltool: not a Kalder link: what follows its # does not begin with k1.\n"},
      {good.substr(0, good.size() / 2), "coltool: the link is damaged: a character of it is changed, or it is cut short\n"},
      {"k1." + std::string(9000, 'A'), "coltool: the link is too long to hold a set: at most 8192 characters follow its #\n"},
      {"k1.AAAA", "coltool: the link is damaged: a character of it is changed, or it is cut short\n"},
  };
  for (const Case& c : cases) {
    for (const char* out : {"NEW.COL", "OLD.COL"}) {
      const Outcome run = Coltool("unlink '" + c.link + "' " + out);
      EXPECT_EQ(run.code, 1) << c.link;
      EXPECT_EQ(run.err, c.says) << c.link;
    }
  }
  EXPECT_FALSE(std::filesystem::exists("NEW.COL"));
  EXPECT_EQ(FileContent("OLD.COL"), "kept as it was");
}

}  // namespace
