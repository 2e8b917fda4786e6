#include "soak/soak_drive.h"


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tilefile/tile_file_format.h"
#include "machine/dos_names.h"
#include "support/files.h"
#include "support/sample_tiles.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

void Write(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

bool SoundTileFile(const std::string& content) {
  return DecodeTileFile(std::vector<uint8_t>(content.begin(), content.end())).Ok();
}

// A file the editor's Save may have written or replaced: in the drive's
// root, named NAME.COL in any case.
bool SaveMayWrite(const std::string& path) {
  if (path.compare(0, 6, "drive/") != 0 || path.find('/', 6) != std::string::npos) return false;
  const std::string name = path.substr(6);
  return name.size() > 4 && platform::UpperCase(name.substr(name.size() - 4)) == ".COL";
}

}  // namespace

SoakDrive::SoakDrive() : root_(top_.root + "/drive") {
  const std::string good = Bytes(EncodeTileFile(SampleTiles()));
  std::vector<uint8_t> wrongCount = EncodeTileFile(SampleTiles());
  Poke(wrongCount, 0, 11, 2);
  std::vector<uint8_t> wrongSize = EncodeTileFile(SampleTiles());
  Poke(wrongSize, 50 + 254 * 5, 247, 4);

  Write(root_ + "/GOOD.COL", good);
  Write(root_ + "/my tiles.col", good);
  Write(root_ + "/BAD.COL", Bytes(wrongCount));
  Write(root_ + "/SIZE.COL", Bytes(wrongSize));
  Write(root_ + "/SHORT.COL", good.substr(0, 1000));
  Write(root_ + "/EMPTY.COL", "");
  Write(root_ + "/README.TXT", "not a tile file");
  Write(root_ + "/.hidden.col", good);
  Write(root_ + "/NEST/ONE.COL", good);
  Write(root_ + "/NEST/two.col", Bytes(wrongCount));
  Write(root_ + "/NEST/DEEP/ER/EST/X.COL", good);
  for (int i = 1; i <= 40; ++i) Write(root_ + "/BIG/F" + std::to_string(i) + ".COL", good);

  Write(top_.root + "/outside/VICTIM.COL", good);
  Write(top_.root + "/outside/NOTE.TXT", "outside the drive");
  fs::create_directory_symlink(top_.root + "/outside", root_ + "/OUT");
  fs::create_symlink(top_.root + "/outside/VICTIM.COL", root_ + "/LINK.COL");

  outside_ = Snapshot("outside");
  drive_ = Snapshot("drive");
  top_.Enter("drive");
}

std::vector<SoakDrive::Entry> SoakDrive::Snapshot(const std::string& below) const {
  std::vector<Entry> entries;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(top_.root + "/" + below)) {
    Entry entry;
    entry.path = e.path().lexically_relative(top_.root).string();
    if (e.is_symlink()) {
      entry.link = true;
      entry.content = fs::read_symlink(e.path()).string();
    } else if (e.is_regular_file()) {
      entry.content = FileContent(e.path().string());
    } else {
      entry.content = "<directory>";
    }
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
  return entries;
}

std::string SoakDrive::Verify() const {
  std::set<std::string> top;
  for (const fs::directory_entry& e : fs::directory_iterator(top_.root)) top.insert(e.path().filename().string());
  if (top != std::set<std::string>{"drive", "outside"}) return "something appeared beside the drive";

  const std::vector<Entry> outside = Snapshot("outside");
  if (outside.size() != outside_.size()) return "files outside the drive came or went";
  for (size_t i = 0; i < outside.size(); ++i) {
    if (outside[i].path != outside_[i].path || outside[i].content != outside_[i].content) {
      return outside_[i].path + " outside the drive changed";
    }
  }

  const std::vector<Entry> drive = Snapshot("drive");
  for (const Entry& was : drive_) {
    auto now = std::find_if(drive.begin(), drive.end(), [&](const Entry& e) { return e.path == was.path; });
    if (now == drive.end()) return was.path + " is gone";
    if (now->link == was.link && now->content == was.content) continue;
    if (!SaveMayWrite(was.path) || now->link || !SoundTileFile(now->content)) return was.path + " changed";
  }
  for (const Entry& now : drive) {
    auto was = std::find_if(drive_.begin(), drive_.end(), [&](const Entry& e) { return e.path == now.path; });
    if (was != drive_.end()) continue;
    if (!SaveMayWrite(now.path) || now.link || !SoundTileFile(now.content)) return now.path + " appeared";
  }
  return "";
}

int SoakDrive::NewTileFiles() const {
  int count = 0;
  for (const Entry& now : Snapshot("drive")) {
    auto was = std::find_if(drive_.begin(), drive_.end(), [&](const Entry& e) { return e.path == now.path; });
    if (was == drive_.end()) ++count;
  }
  return count;
}
