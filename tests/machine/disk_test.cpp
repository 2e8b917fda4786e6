#include "machine/disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hosts/scripted_host.h"
#include "machine/dos_names.h"
#include "support/files.h"
#include "support/ordinary_user.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;
using platform::Disk;
using platform::SearchRec;

class DiskTree : public ::testing::Test {
 protected:
  void MakeFile(const std::string& path, const std::string& content = "") { drive_.MakeFile(path, content); }
  void MakeDir(const std::string& path) { drive_.MakeDir(path); }
  std::string ReadDos(const std::string& dosPath) {
    std::FILE* f = disk_.Open(dosPath, "rb");
    if (f == nullptr) return "<none>";
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
  }
  std::vector<std::string> Found(const std::string& mask, uint8_t attr) {
    std::vector<std::string> names;
    for (const SearchRec& r : disk_.Find(mask, attr)) names.push_back(r.name);
    return names;
  }
  std::vector<std::string> FoundNames(const std::string& mask, uint8_t attr) {
    std::vector<std::string> names;
    for (const SearchRec& r : disk_.FindNames(mask, attr)) names.push_back(r.name);
    return names;
  }
  std::map<std::string, uint8_t> Attributes() {
    std::map<std::string, uint8_t> attrs;
    for (const SearchRec& r : disk_.Find("*.*", platform::kAttrAnyFile)) attrs[r.name] = r.attr;
    return attrs;
  }

  TempDrive drive_;
  const std::string& root_ = drive_.root;
  // A host that keeps files elsewhere, as the web page keeps them in the
  // browser's storage, and may fail to.
  struct StoringHost : platform::ScriptedHost {
    bool keeps = true;
    int asked = 0;
    bool FilesChanged() override {
      ++asked;
      return keeps;
    }
  } host_;
  Disk disk_{host_, drive_.root};
};

using Names = std::vector<std::string>;

TEST(DosNames, ShortNameRules) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"A", true},          {"TILES.COL", true}, {"tiles.col", true}, {"ABCDEFGH.ABC", true},
      {"a~1.txt", true},    {"{X}-_!.$%&", true}, {"ABCDEFGHI", false}, {"A.ABCD", false},
      {"A.B.C", false},     {".A", false},       {"A.", false},       {"", false},
      {"MY TILES", false},  {"A+B", false},      {"A,B", false},      {"A;B", false},
      {"A=B", false},       {"A[1]", false},     {"\xC3\xA4.COL", false},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(platform::IsShortName(name), valid) << name;
}

TEST(DosNames, AliasesForEveryOtherName) {
  const std::vector<std::pair<Names, Names>> cases = {
      {{"tiles.col", "README"}, {"TILES.COL", "README"}},
      {{"my tiles.col"}, {"MYTILE~1.COL"}},
      {{"archive.tar.gz"}, {"ARCHIV~1.GZ"}},
      {{"longfilename.text"}, {"LONGFI~1.TEX"}},
      {{".profile"}, {"PROFIL~1"}},
      {{"a+b=c.col"}, {"ABC~1.COL"}},
      {{"name."}, {"NAME~1"}},
      // Names equal but for case both give way, numbered in sorted order.
      {{"Tiles.col", "TILES.COL"}, {"TILES~2.COL", "TILES~1.COL"}},
      // A real short name keeps its form; aliases go round it.
      {{"longname2.col", "LONGNA~1.COL", "longname1.col"}, {"LONGNA~3.COL", "LONGNA~1.COL", "LONGNA~2.COL"}},
      // No alias spells another host name, in any case: "AB~1" would open
      // the host file "AB~1" rather than "a b".
      {{"a b", "ab~1", "AB~1"}, {"AB~2", "AB~1~2", "AB~1~1"}},
  };
  for (const auto& [host, dos] : cases) EXPECT_EQ(platform::ShortNames(host), dos) << host[0];
}

TEST(DosNames, TenthAliasShortensItsBase) {
  Names host;
  for (int i = 0; i < 10; ++i) host.push_back("abcdefgh_" + std::to_string(i) + ".txt");
  Names dos = platform::ShortNames(host);
  EXPECT_EQ(dos[0], "ABCDEF~1.TXT");
  EXPECT_EQ(dos[8], "ABCDEF~9.TXT");
  EXPECT_EQ(dos[9], "ABCDE~10.TXT");
}

// The aliases as handed out one candidate at a time: for each name that
// needs one, in sorted order, NAME~1, NAME~2, ... until one that no host
// name spells in any case and no earlier alias took.
Names OneCandidateAtATime(const Names& host) {
  const auto allowed = [](char c) { return c != '.' && platform::IsShortName(std::string(1, c)); };
  const auto prefix = [&](const std::string& text, size_t max) {
    std::string out;
    for (char c : text) {
      if (out.size() < max && allowed(c)) out += c;
    }
    return platform::UpperCase(out);
  };
  std::map<std::string, int> sameUpper;
  std::set<std::string> taken;
  for (const std::string& h : host) {
    ++sameUpper[platform::UpperCase(h)];
    taken.insert(platform::UpperCase(h));
  }
  std::vector<size_t> order(host.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return host[a] < host[b]; });
  Names dos(host.size());
  for (size_t i : order) {
    const std::string upper = platform::UpperCase(host[i]);
    if (platform::IsShortName(host[i]) && sameUpper[upper] == 1) {
      dos[i] = upper;
      continue;
    }
    std::string stem = host[i].substr(std::min(host[i].find_first_not_of('.'), host[i].size()));
    std::string ext;
    if (size_t point = stem.rfind('.'); point != std::string::npos) {
      ext = "." + prefix(stem.substr(point + 1), 3);
      stem.erase(point);
    }
    if (ext == ".") ext.clear();
    const std::string base = prefix(stem, 6);
    for (int n = 1; dos[i].empty(); ++n) {
      const std::string tail = "~" + std::to_string(n);
      const std::string candidate = base.substr(0, 8 - tail.size()) + tail + ext;
      if (taken.insert(candidate).second) dos[i] = candidate;
    }
  }
  return dos;
}

TEST(DosNames, ManySimilarNamesGetTheLowestFreeNumbers) {
  Names host;
  char name[64];
  // One camera's pictures run past ~9, ~99 and ~999, where the base is cut
  // shorter and meets the bases of other names beginning alike.
  for (int i = 1; i <= 1200; ++i) {
    std::snprintf(name, sizeof name, "IMG_20230101_%05d.jpg", i);
    host.push_back(name);
  }
  for (int i = 1; i <= 150; ++i) host.push_back("IMG_2x" + std::to_string(i) + ".jpg");
  for (int i = 1; i <= 150; ++i) host.push_back("img_2y" + std::to_string(i) + ".JPEG");
  for (int i = 1; i <= 300; ++i) host.push_back("notes " + std::to_string(i));
  for (int i = 1; i <= 100; ++i) host.push_back(".cache" + std::to_string(i));
  for (int i = 1; i <= 60; ++i) host.push_back("Doc" + std::to_string(i) + ".txt");
  for (int i = 1; i <= 60; ++i) host.push_back("DOC" + std::to_string(i) + ".TXT");
  // Host names that spell aliases, in any case, are skipped.
  for (const char* taken : {"IMG_2~15.JPG", "img_~150.jpg", "IMG~1100.JPG", "NOTES~7", "notes~123"}) {
    host.push_back(taken);
  }
  std::reverse(host.begin(), host.end());

  const Names dos = platform::ShortNames(host);
  EXPECT_EQ(dos, OneCandidateAtATime(host));
  EXPECT_EQ(std::set<std::string>(dos.begin(), dos.end()).size(), host.size()) << "every DOS name is unique";
  std::map<std::string, std::string> dosOf;
  for (size_t i = 0; i < host.size(); ++i) dosOf[host[i]] = dos[i];
  EXPECT_EQ(dosOf["IMG_20230101_00001.jpg"], "IMG_20~1.JPG");
  EXPECT_EQ(dosOf["IMG_20230101_00016.jpg"], "IMG_2~17.JPG") << "~15 is a host name";
  EXPECT_EQ(dosOf["IMG_20230101_01000.jpg"], "IMG~1002.JPG") << "~150 is one too";
  EXPECT_EQ(dosOf["IMG_20230101_01100.jpg"], "IMG~1103.JPG") << "and so is ~1100";
  EXPECT_EQ(dosOf["IMG_2x99.jpg"], "IMG_2X99.JPG");
  EXPECT_EQ(dosOf["IMG_2x100.jpg"], "IMG_2X~1.JPG");
  EXPECT_EQ(dosOf["IMG_2~15.JPG"], "IMG_2~15.JPG");
}

TEST(DosNames, MaskMatching) {
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"*.col", "TILES.COL", true},  {"*.COL", "TILES.COL", true},  {"*.col", "TILES.CO", false},
      {"*.col", "TILESCOL", false},  {"*.*", "README", true},       {"*.*", "A.B", true},
      {"*", "README", true},         {"*", "A.COL", false},         {"T?LES.COL", "TILES.COL", true},
      {"T?LES.COL", "TLES.COL", false}, {"TILES?.COL", "TILES.COL", true}, {"?.COL", "AB.COL", false},
      {"A*.C*", "ABC.CXY", true},    {"A*.C*", "BAC.CXY", false},   {"tiles.col", "TILES.COL", true},
      {"*.c?l", "A.COL", true},      {"*.co?", "A.CO", true},       {"", "A", false},
  };
  for (const auto& [mask, name, match] : cases) {
    EXPECT_EQ(platform::MatchesMask(mask, name), match) << mask << " " << name;
  }
}

TEST_F(DiskTree, CurrentDirFollowsChangeDir) {
  MakeDir("home/ann/tiles");
  EXPECT_EQ(disk_.CurrentDir(), "C:\\");

  EXPECT_TRUE(disk_.ChangeDir("C:\\HOME\\ANN"));
  EXPECT_EQ(disk_.CurrentDir(), "C:\\HOME\\ANN");
  EXPECT_EQ(WorkingDir(), root_ + "/home/ann");

  EXPECT_TRUE(disk_.ChangeDir("tiles"));
  EXPECT_EQ(disk_.CurrentDir(), "C:\\HOME\\ANN\\TILES");
  EXPECT_TRUE(disk_.ChangeDir(".."));
  EXPECT_EQ(disk_.CurrentDir(), "C:\\HOME\\ANN");
  EXPECT_TRUE(disk_.ChangeDir(".\\..\\ann\\.\\TILES"));
  EXPECT_EQ(disk_.CurrentDir(), "C:\\HOME\\ANN\\TILES");

  EXPECT_TRUE(disk_.ChangeDir("\\"));
  EXPECT_EQ(disk_.CurrentDir(), "C:\\");
  EXPECT_EQ(WorkingDir(), root_);
}

TEST_F(DiskTree, ParentOfTheRootIsTheRoot) {
  MakeDir("home");
  EXPECT_TRUE(disk_.ChangeDir(".."));
  EXPECT_EQ(WorkingDir(), root_);
  EXPECT_TRUE(disk_.ChangeDir("C:\\..\\..\\HOME"));
  EXPECT_EQ(WorkingDir(), root_ + "/home");
  EXPECT_TRUE(disk_.ChangeDir("..\\..\\.."));
  EXPECT_EQ(disk_.CurrentDir(), "C:\\");
  EXPECT_EQ(disk_.HostPath("\\..\\x.col"), root_ + "/x.col");
}

TEST_F(DiskTree, FailedChangeDirChangesNothing) {
  MakeDir("home");
  MakeFile("home/tiles.col");
  ASSERT_TRUE(disk_.ChangeDir("HOME"));
  EXPECT_FALSE(disk_.ChangeDir("NOPE"));
  EXPECT_FALSE(disk_.ChangeDir("TILES.COL"));
  EXPECT_FALSE(disk_.ChangeDir("NOPE\\DEEPER"));
  EXPECT_FALSE(disk_.ChangeDir("D:\\"));
  EXPECT_EQ(WorkingDir(), root_ + "/home");
}

TEST_F(DiskTree, WorkingDirOutsideTheDriveShowsTheRoot) {
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(disk_.CurrentDir(), "C:\\");
  MakeFile("only.col");
  EXPECT_EQ(Found("*.*", 0), Names({"ONLY.COL"}));
}

TEST_F(DiskTree, ListsShortNamesInUpperCase) {
  MakeFile("tiles.col");
  MakeFile("Notes.Txt");
  MakeFile("README");
  MakeDir("work");
  EXPECT_EQ(Found("*.*", platform::kAttrDirectory), Names({"NOTES.TXT", "README", "TILES.COL", "WORK"}));
}

TEST_F(DiskTree, EachAliasOpensItsOwnFile) {
  const std::vector<std::string> hostNames = {"My Tiles.col", "my tiles.col", "TILES.COL", "tiles.col",
                                              "set.v2.col", "a very long name.col", "x+y.col",
                                              "a b.col",    "ab~1.col",     "AB~1.COL"};
  for (const std::string& name : hostNames) MakeFile(name, name);
  std::vector<SearchRec> found = disk_.Find("*.*", 0);
  ASSERT_EQ(found.size(), hostNames.size());
  std::set<std::string> contents;
  for (const SearchRec& r : found) {
    EXPECT_LE(r.name.size(), 12u) << r.name;
    EXPECT_TRUE(platform::IsShortName(r.name)) << r.name;
    EXPECT_EQ(r.name, platform::UpperCase(r.name));
    std::string content = ReadDos(r.name);
    EXPECT_EQ(r.size, content.size()) << r.name;
    contents.insert(content);
  }
  // Every host file was reached once, through its own DOS name.
  EXPECT_EQ(contents, std::set<std::string>(hostNames.begin(), hostNames.end()));
}

TEST_F(DiskTree, EachAliasEntersItsOwnDirectory) {
  const std::vector<std::string> hostNames = {"Work Dir", "work dir", "Tiles", "tiles", "v1.2.3"};
  for (const std::string& name : hostNames) MakeDir(name);
  std::vector<SearchRec> found = disk_.Find("*.*", platform::kAttrDirectory);
  ASSERT_EQ(found.size(), hostNames.size());
  std::set<std::string> entered;
  for (const SearchRec& r : found) {
    ASSERT_TRUE(disk_.ChangeDir("C:\\" + r.name)) << r.name;
    EXPECT_EQ(disk_.CurrentDir(), "C:\\" + r.name);
    entered.insert(fs::path(WorkingDir()).filename().string());
  }
  EXPECT_EQ(entered, std::set<std::string>(hostNames.begin(), hostNames.end()));
}

TEST_F(DiskTree, AliasesAreStable) {
  const std::vector<std::string> names = {"zeta long name.col", "alpha long name.col", "Mid.col", "MID.COL"};
  MakeDir("one");
  MakeDir("two");
  for (const std::string& name : names) MakeFile("one/" + name);
  for (auto it = names.rbegin(); it != names.rend(); ++it) MakeFile("two/" + *it);

  ASSERT_TRUE(disk_.ChangeDir("ONE"));
  Names first = Found("*.*", 0);
  EXPECT_EQ(Found("*.*", 0), first);
  MakeFile("one/beta long name.col");
  ASSERT_TRUE(disk_.ChangeDir("..\\TWO"));
  // Created in the other order, the same contents give the same aliases.
  EXPECT_EQ(Found("*.*", 0), first);
}

TEST_F(DiskTree, FindsByMask) {
  MakeFile("tiles.col");
  MakeFile("OTHER.COL");
  MakeFile("notes.txt");
  MakeFile("tilescol");
  MakeFile("long tile name.col");
  MakeDir("sets.col");
  // In sorted order of the host names.
  EXPECT_EQ(Found("*.col", 0x20), Names({"OTHER.COL", "LONGTI~1.COL", "TILES.COL"}));
  EXPECT_EQ(Found("*.col", platform::kAttrDirectory), Names({"OTHER.COL", "LONGTI~1.COL", "SETS.COL", "TILES.COL"}));
  EXPECT_EQ(Found("T*", 0), Names({"TILESCOL"}));
  EXPECT_EQ(Found("*.TXT", 0), Names({"NOTES.TXT"}));
}

TEST_F(DiskTree, Attributes) {
  MakeFile("plain.col", "12345");
  MakeFile("locked.col");
  fs::permissions(root_ + "/locked.col", fs::perms::owner_read | fs::perms::group_read);
  MakeFile(".hidden");
  MakeDir("dir");
  MakeDir(".config");
  // Read-only applies to files only: directories are often not writable on
  // the host and still have to be walked.
  MakeDir("fixed");
  fs::permissions(root_ + "/fixed", fs::perms::owner_read | fs::perms::owner_exec);

  std::map<std::string, uint8_t> attrs = Attributes();
  EXPECT_EQ(attrs.size(), 6u);
  EXPECT_EQ(attrs["FIXED"], platform::kAttrDirectory);
  EXPECT_EQ(attrs["PLAIN.COL"], 0);
  EXPECT_EQ(attrs["LOCKED.COL"], platform::kAttrReadOnly);
  EXPECT_EQ(attrs["HIDDEN~1"], platform::kAttrHidden);
  EXPECT_EQ(attrs["DIR"], platform::kAttrDirectory);
  EXPECT_EQ(attrs["CONFIG~1"], platform::kAttrDirectory | platform::kAttrHidden);
  EXPECT_EQ(disk_.Find("PLAIN.COL", 0).at(0).size, 5u);

  // Normal and read-only files always match; the other kinds only when asked.
  EXPECT_EQ(Found("*.*", 0x20), Names({"LOCKED.COL", "PLAIN.COL"}));
  EXPECT_EQ(Found("*.*", platform::kAttrDirectory), Names({"DIR", "FIXED", "LOCKED.COL", "PLAIN.COL"}));
  EXPECT_EQ(Found("*.*", platform::kAttrHidden), Names({"HIDDEN~1", "LOCKED.COL", "PLAIN.COL"}));
  EXPECT_EQ(Found("*.*", platform::kAttrHidden | platform::kAttrDirectory).size(), 6u);

  // Names only: the same matches and kinds, without sizes or read-only bits.
  std::map<std::string, uint8_t> kinds;
  for (const SearchRec& r : disk_.FindNames("*.*", platform::kAttrAnyFile)) {
    kinds[r.name] = r.attr;
    EXPECT_EQ(r.size, 0u) << r.name;
  }
  attrs["LOCKED.COL"] = 0;
  EXPECT_EQ(kinds, attrs);
  EXPECT_EQ(FoundNames("*.*", platform::kAttrDirectory), Names({"DIR", "FIXED", "LOCKED.COL", "PLAIN.COL"}));
}

TEST_F(DiskTree, FindNamesInListsAnotherDirectoryWithoutEnteringIt) {
  MakeFile("a/b/ONE.COL");
  MakeDir("a/b/sub");
  std::vector<std::string> names;
  for (const SearchRec& r : disk_.FindNamesIn("C:\\A\\B", "*.*", platform::kAttrDirectory)) names.push_back(r.name);
  EXPECT_EQ(names, Names({"ONE.COL", "SUB"}));
  EXPECT_EQ(WorkingDir(), root_);
  EXPECT_TRUE(disk_.FindNamesIn("C:\\A\\NONE", "*.*", platform::kAttrDirectory).empty());
  EXPECT_TRUE(disk_.FindNamesIn("A\\B\\ONE.COL", "*.*", platform::kAttrDirectory).empty());
}

// A FIFO, a socket or a device, also behind a link, is nothing a DOS
// program could open: it is never listed, and opening it neither waits nor
// succeeds.
TEST_F(DiskTree, OnlyDirectoriesAndRegularFilesExist) {
  MakeFile("SET.COL");
  MakeDir("SUB");
  ASSERT_EQ(mkfifo((root_ + "/PIPE.COL").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((root_ + "/MARK.SPR").c_str(), 0644), 0);
  fs::create_symlink(root_ + "/PIPE.COL", root_ + "/LINK.COL");
  fs::create_symlink("/dev/null", root_ + "/NULL.COL");
  EXPECT_EQ(Found("*.*", platform::kAttrDirectory), Names({"SET.COL", "SUB"}));
  EXPECT_EQ(FoundNames("*.*", platform::kAttrDirectory), Names({"SET.COL", "SUB"}));
  for (const char* name : {"PIPE.COL", "MARK.SPR", "LINK.COL", "NULL.COL"}) {
    EXPECT_EQ(ReadDos(name), "<none>") << name;
    platform::ReadableFile file;
    EXPECT_EQ(disk_.ReadFile(name, file).Code(), platform::FileError::kNotPlainFile) << name;
  }
  EXPECT_EQ(disk_.Open("PIPE.COL", "wb"), nullptr);
  platform::ReadableFile file;
  EXPECT_EQ(disk_.ReadFile("NONE.COL", file).Code(), platform::FileError::kCannotOpen);
  EXPECT_EQ(disk_.ReadFile("NOPE\\SET.COL", file).Code(), platform::FileError::kCannotOpen);

  // Named by a host path, as on the command line, whatever its case: the
  // DOS path still leads to it, and it is refused as no plain file.
  ASSERT_EQ(mkfifo((root_ + "/pipe.col").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", root_ + "/zero.col");
  for (const char* name : {"pipe.col", "zero.col", "PIPE.COL"}) {
    EXPECT_EQ(disk_.ReadFile(disk_.DosPath(name), file).Code(), platform::FileError::kNotPlainFile) << name;
  }
  const platform::Disk whole(host_, "/");
  EXPECT_EQ(whole.ReadFile(whole.DosPath("/dev/zero"), file).Code(), platform::FileError::kNotPlainFile);
}

const std::vector<uint8_t> kNew = {'n', 'e', 'w'};

TEST_F(DiskTree, AReplacedFileIsKeptByTheHostBeforeTheWriteCounts) {
  EXPECT_EQ(disk_.ReplaceFile("A.COL", kNew).Code(), platform::FileError::kNone);
  EXPECT_EQ(host_.asked, 1);

  host_.keeps = false;
  EXPECT_EQ(disk_.ReplaceFile("B.COL", kNew).Code(), platform::FileError::kCannotWrite);
  EXPECT_EQ(host_.asked, 2);

  // A failed write asks nothing.
  EXPECT_EQ(disk_.ReplaceFile("C:\\NO\\C.COL", kNew).Code(), platform::FileError::kFolderNotFound);
  EXPECT_EQ(host_.asked, 2);
}

// Two host names that differ only in case are both shown under aliases;
// the plain name matches neither as shown, so neither is replaced.
TEST_F(DiskTree, ReplacesOnlyTheFileShownUnderTheName) {
  MakeFile("ABC.COL", "upper");
  MakeFile("abc.col", "lower");
  MakeFile("Mixed.Col", "mixed");
  EXPECT_EQ(Found("*.COL", 0), Names({"ABC~1.COL", "MIXED.COL", "ABC~2.COL"})) << "in order of the host names";
  EXPECT_EQ(disk_.ReplaceFile("abc.COL", kNew).Code(), platform::FileError::kNameTaken);
  EXPECT_EQ(disk_.ReplaceFile("ABC.COL", kNew).Code(), platform::FileError::kNameTaken);
  EXPECT_EQ(FileContent(root_ + "/ABC.COL"), "upper");
  EXPECT_EQ(FileContent(root_ + "/abc.col"), "lower");

  EXPECT_EQ(disk_.ReplaceFile("ABC~2.COL", kNew).Code(), platform::FileError::kNone) << "the name the listing shows";
  EXPECT_EQ(FileContent(root_ + "/abc.col"), "new");
  EXPECT_EQ(disk_.ReplaceFile("mixed.COL", kNew).Code(), platform::FileError::kNone);
  EXPECT_EQ(FileContent(root_ + "/Mixed.Col"), "new");
  EXPECT_EQ(disk_.ReplaceFile("C:\\SUB\\NEW.COL", kNew).Code(), platform::FileError::kFolderNotFound);
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 3);
}

// A listing names each entry's host file; the file listed is opened by it,
// whatever its alias stands for by then, and the name leads nowhere else.
TEST_F(DiskTree, AListedFileIsOpenedByItsHostName) {
  MakeFile("d/my road b.col", "b");
  MakeFile("outside.col", "out");
  const std::vector<SearchRec> listed = disk_.FindNamesIn("C:\\D", "*.*", 0);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "MYROAD~1.COL");
  EXPECT_EQ(listed[0].host, "my road b.col");
  MakeFile("d/my road a.col", "a");

  platform::ReadableFile file;
  std::string opened;
  ASSERT_EQ(disk_.ReadListedFile("C:\\D", listed[0].host, file, &opened).Code(), platform::FileError::kNone);
  EXPECT_EQ(opened, root_ + "/d/my road b.col");
  EXPECT_EQ(file.Size(), 1);
  for (const char* name : {"../outside.col", "..", "", "gone.col"}) {
    EXPECT_EQ(disk_.ReadListedFile("C:\\D", name, file).Code(), platform::FileError::kCannotOpen) << name;
  }
  EXPECT_EQ(disk_.ReadListedFile("C:\\NONE", "my road b.col", file).Code(), platform::FileError::kCannotOpen);
}

// The set's own file is the host file that was read or written, whatever
// its alias comes to stand for. Its name from elsewhere follows no alias.
TEST_F(DiskTree, TheOwnFileIsReplacedUnderItsHostName) {
  MakeFile("d/my road b.col", "b");
  drive_.Enter("d");
  platform::ReadableFile file;
  std::string own;
  ASSERT_EQ(disk_.ReadFile("MYROAD~1.COL", file, &own).Code(), platform::FileError::kNone);
  EXPECT_EQ(own, root_ + "/d/my road b.col");
  MakeFile("d/my road a.col", "a");
  ASSERT_EQ(FoundNames("*.COL", 0), Names({"MYROAD~1.COL", "MYROAD~2.COL"}));

  std::string written;
  EXPECT_EQ(disk_.ReplaceOwnFile("MYROAD~1.COL", own, kNew, &written).Code(), platform::FileError::kNone);
  EXPECT_EQ(written, own);
  EXPECT_EQ(FileContent(root_ + "/d/my road b.col"), "new");
  EXPECT_EQ(FileContent(root_ + "/d/my road a.col"), "a");
  // Gone, it is made again under its own name, not the alias's.
  fs::remove(own);
  EXPECT_EQ(disk_.ReplaceOwnFile("MYROAD~1.COL", own, kNew).Code(), platform::FileError::kNone);
  EXPECT_EQ(FileContent(own), "new");
  EXPECT_EQ(FileContent(root_ + "/d/my road a.col"), "a");

  // In another directory: an alias there is another file's; a plain name
  // is the file it names, and a new one is made.
  MakeFile("w/my road x.col", "x");
  MakeFile("w/SET.COL", "set");
  drive_.Enter("w");
  EXPECT_EQ(disk_.ReplaceOwnFile("MYROAD~1.COL", own, kNew).Code(), platform::FileError::kNameTaken);
  EXPECT_EQ(FileContent(root_ + "/w/my road x.col"), "x");
  EXPECT_EQ(disk_.ReplaceOwnFile("SET.COL", root_ + "/d/set.col", kNew, &written).Code(), platform::FileError::kNone);
  EXPECT_EQ(written, root_ + "/w/SET.COL");
  EXPECT_EQ(FileContent(root_ + "/w/SET.COL"), "new");
  fs::remove(root_ + "/w/my road x.col");
  EXPECT_EQ(disk_.ReplaceOwnFile("MYROAD~1.COL", own, kNew).Code(), platform::FileError::kNone);
  EXPECT_EQ(FileContent(root_ + "/w/MYROAD~1.COL"), "new");

  // The directory removed under the editor takes nothing, its own file
  // neither.
  fs::remove_all(root_ + "/d");
  MakeDir("d");
  drive_.Enter("d");
  fs::remove(root_ + "/d");
  EXPECT_EQ(disk_.ReplaceOwnFile("MYROAD~1.COL", own, kNew).Code(), platform::FileError::kFolderGone);
  drive_.Enter("");
}

// A link is followed: the file it leads to is replaced in its own
// directory and the link stays. One leading off the drive or nowhere is
// refused, and nothing is made at its end.
TEST_F(DiskTree, ReplacingThroughALink) {
  char pattern[] = "/tmp/kalder-outside-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string outside = fs::canonical(pattern).string();
  std::ofstream(outside + "/far.col") << "far";
  MakeFile("sets/REAL.COL", "old");
  fs::create_symlink("sets/REAL.COL", root_ + "/LINK.COL");
  fs::create_symlink(outside + "/far.col", root_ + "/FAR.COL");
  fs::create_symlink(root_ + "/sets/GONE.COL", root_ + "/GONE.COL");

  std::string written;
  EXPECT_EQ(disk_.ReplaceFile("LINK.COL", kNew, &written).Code(), platform::FileError::kNone);
  EXPECT_EQ(written, root_ + "/LINK.COL") << "the link, which the next save follows again";
  EXPECT_TRUE(fs::is_symlink(root_ + "/LINK.COL"));
  EXPECT_EQ(FileContent(root_ + "/sets/REAL.COL"), "new");
  EXPECT_EQ(disk_.ReplaceFile("FAR.COL", kNew).Code(), platform::FileError::kLinkOutside);
  EXPECT_EQ(disk_.ReplaceFile("GONE.COL", kNew).Code(), platform::FileError::kLinkDangling);
  EXPECT_EQ(FileContent(outside + "/far.col"), "far");
  EXPECT_FALSE(fs::exists(root_ + "/sets/GONE.COL"));
  EXPECT_TRUE(fs::is_symlink(root_ + "/FAR.COL"));
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/sets"), fs::directory_iterator()), 1);
  fs::remove_all(outside);
}

// The current directory is the directory itself, not its name: once it is
// removed (and even made again under the same name) a save goes nowhere
// and says why, and the dialog opens on its parent.
TEST_F(DiskTree, ARemovedCurrentDirectoryIsGone) {
  for (bool remade : {false, true}) {
    MakeDir("work");
    drive_.Enter("work");
    fs::remove(root_ + "/work");
    if (remade) MakeDir("work");
    EXPECT_EQ(disk_.ReplaceFile("SET.COL", kNew).Code(), platform::FileError::kFolderGone) << remade;
    EXPECT_EQ(disk_.ListableDir(), "C:\\") << remade;
    EXPECT_FALSE(fs::exists(root_ + "/SET.COL")) << remade;
    EXPECT_FALSE(fs::exists(root_ + "/work/SET.COL")) << remade;
    drive_.Enter("");
    fs::remove_all(root_ + "/work");
  }
}

// 24 directories of 250 characters: deeper than the host can name. A save
// still goes into that very directory, and the dialog opens at the
// deepest ancestor the host can name.
TEST_F(DiskTree, ACurrentDirectoryTooDeepToNameStillTakesItsFile) {
  const std::string name(250, 'd');
  for (int i = 0; i < 24; ++i) {
    ASSERT_EQ(mkdir(name.c_str(), 0755), 0) << i;
    ASSERT_EQ(chdir(name.c_str()), 0) << i;
  }
  ASSERT_EQ(WorkingDir(), "");
  EXPECT_EQ(disk_.ReplaceFile("SET.COL", kNew).Code(), platform::FileError::kNone);
  struct stat st;
  EXPECT_EQ(stat("SET.COL", &st), 0) << "written here";
  EXPECT_EQ(st.st_size, 3);
  EXPECT_FALSE(fs::exists(root_ + "/SET.COL"));
  const std::string listable = disk_.ListableDir();
  EXPECT_EQ(listable.compare(0, 12, "C:\\DDDDDD~1\\"), 0) << listable;
  EXPECT_GT(listable.size(), 100u);
  drive_.Enter("");
}

// Started in a directory that is then closed to its user: a save there
// fails with the reason and goes nowhere else. Permissions bind here, so
// this runs as an ordinary user.
TEST_F(DiskTree, ACurrentDirectoryThatCannotBeWrittenTakesNoFile) {
  MakeDir("closed");
  const std::string closed = root_ + "/closed";
  ASSERT_EQ(chmod(root_.c_str(), 0777), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(closed.c_str(), 65534, 65534), 0);
  }
  const int result = AsOrdinaryUser([&] {
    if (chdir(closed.c_str()) != 0 || chmod(closed.c_str(), 0) != 0) return 1;
    const platform::FileError error = disk_.ReplaceFile("SET.COL", kNew).Code();
    const std::string listable = disk_.ListableDir();
    chmod(closed.c_str(), 0755);
    if (error != platform::FileError::kNoPermission) return 2;
    if (listable != "C:\\") return 3;
    return fs::exists(root_ + "/SET.COL") || fs::exists(closed + "/SET.COL") ? 4 : 0;
  });
  drive_.Enter("");
  EXPECT_EQ(result, 0);
}

TEST_F(DiskTree, NeverListsDotEntries) {
  MakeDir("sub");
  ASSERT_TRUE(disk_.ChangeDir("SUB"));
  EXPECT_TRUE(disk_.Find("*.*", platform::kAttrAnyFile).empty());
}

TEST_F(DiskTree, NewNameIsCreatedAsGiven) {
  MakeDir("sub");
  std::FILE* f = disk_.Open("tiles.COL", "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  f = disk_.Open("C:\\SUB\\My Set.col", "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(fs::exists(root_ + "/tiles.COL"));
  EXPECT_TRUE(fs::exists(root_ + "/sub/My Set.col"));

  // An existing name is found again whatever its case, not created anew.
  f = disk_.Open("TILES.col", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("x", f);
  std::fclose(f);
  f = disk_.Open("SUB\\MY SET.COL", "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/sub"), fs::directory_iterator()), 1);
  EXPECT_EQ(ReadDos("tiles.COL"), "x");
}

TEST_F(DiskTree, MissingDirectoryOnTheWay) {
  MakeFile("tiles.col");
  EXPECT_EQ(disk_.HostPath("NOPE\\NEW.COL"), "");
  EXPECT_EQ(disk_.HostPath("TILES.COL\\NEW.COL"), "");
  EXPECT_EQ(disk_.HostPath("D:\\NEW.COL"), "");
  EXPECT_EQ(disk_.Open("NOPE\\NEW.COL", "wb"), nullptr);
  EXPECT_EQ(disk_.Open("NOPE.COL", "rb"), nullptr);
  EXPECT_EQ(disk_.HostPath("C:\\"), root_);
  EXPECT_EQ(disk_.HostPath("c:tiles.col"), root_ + "/tiles.col");
}

// A host path named on a command line becomes the DOS path the file
// selection window would give for the same file.
TEST_F(DiskTree, DosPathOfAHostPathIsSpelledAsTheListingShowsIt) {
  MakeDir("home/Ann Tiles");
  MakeFile("home/tiles.col");
  MakeFile("home/Ann Tiles/my set.col", "mine");
  ASSERT_EQ(chdir((root_ + "/home").c_str()), 0);
  const struct {
    std::string host, dos;
  } cases[] = {
      {"tiles.col", "C:\\HOME\\TILES.COL"},
      {"./tiles.col", "C:\\HOME\\TILES.COL"},
      {root_ + "/home/../home/tiles.col", "C:\\HOME\\TILES.COL"},
      {"new.col", "C:\\HOME\\NEW.COL"},
      {".", "C:\\HOME"},
      {root_, "C:\\"},
      {"nope/x.col", ""},
      {"/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(disk_.DosPath(c.host), c.dos) << c.host;

  const std::string alias = disk_.DosPath("Ann Tiles/my set.col");
  EXPECT_EQ(alias.rfind("C:\\HOME\\", 0), 0u) << alias;
  EXPECT_TRUE(platform::IsShortName(alias.substr(alias.find_last_of('\\') + 1))) << alias;
  EXPECT_EQ(ReadDos(alias), "mine") << alias;
}

TEST_F(DiskTree, LinksCannotLeaveTheDrive) {
  char pattern[] = "/tmp/kalder-outside-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string outside = fs::canonical(pattern).string();
  std::ofstream(outside + "/secret.col") << "secret";
  MakeDir("inside");
  fs::create_directory_symlink(outside, root_ + "/out");
  fs::create_directory_symlink(root_ + "/inside", root_ + "/in");
  fs::create_symlink(outside + "/missing.col", root_ + "/dangling.col");

  EXPECT_EQ(Found("*.*", platform::kAttrDirectory), Names({"IN", "INSIDE"}));
  EXPECT_EQ(FoundNames("*.*", platform::kAttrAnyFile), Names({"IN", "INSIDE"}));
  EXPECT_FALSE(disk_.ChangeDir("OUT"));
  EXPECT_EQ(WorkingDir(), root_);
  EXPECT_EQ(disk_.HostPath("OUT\\SECRET.COL"), "");
  EXPECT_EQ(disk_.HostPath("out"), "") << "nor the link itself, named as the host spells it";
  // The host reads a name only up to a NUL: "..\0D" would be its "..".
  for (const std::string& path : {std::string("..\0D\\OUT", 8), std::string("C:\\..\0D", 6), std::string("IN\0", 3)}) {
    EXPECT_EQ(disk_.HostPath(path), "") << path.size();
  }
  EXPECT_EQ(disk_.Open("dangling.col", "wb"), nullptr);
  EXPECT_FALSE(fs::exists(outside + "/missing.col"));

  EXPECT_TRUE(disk_.ChangeDir("IN"));
  EXPECT_EQ(disk_.CurrentDir(), "C:\\INSIDE");
  fs::remove_all(outside);
}

}  // namespace
