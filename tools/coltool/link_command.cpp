#include <filesystem>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "formats/share_link.h"
#include "machine/dos_names.h"
#include "tile_set.h"
#include "tool_files.h"

namespace {

const CommandSpec kLink = {
    "link",
    "coltool link FILE.COL URL",
    "Prints a link that holds the twelve tiles of a KALDER tile file and its\n"
    "name: URL, the address of the Kalder page (any fragment it has dropped),\n"
    "then # and the set, compressed. The page opens the set from the link,\n"
    "and so do kalder LINK and coltool unlink; nothing is sent to a server.\n"
    "The set is named as the editor shows the file: its DOS name, or its\n"
    "alias among the names of its folder. - as FILE.COL reads standard\n"
    "input, and the set has no name.\n"
    "\n"
    "Exit status: 0 on success, 1 for a damaged tile file or a failed write,\n"
    "2 for a usage error.\n",
    2,
    2,
    {},
    {},
};

// The name the editor shows for the file: its own when it is a DOS name,
// else the alias its folder's names give it.
std::string SetName(const std::string& path) {
  if (path == kStandardStream) return "";
  const std::filesystem::path file(path);
  const std::string name = file.filename().string();
  if (platform::IsShortName(name)) return platform::UpperCase(name);
  std::error_code error;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) names.push_back(entry.path().filename().string());
  const std::vector<std::string> dosNames = platform::ShortNames(names);
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return dosNames[i];
  }
  return "";
}

}  // namespace

int RunLink(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kLink, args, parsed)) return *exit;
  const std::string& path = parsed.files[0];
  const std::string& url = parsed.files[1];
  TileFile file;
  if (!ReadTileSet(path, file).Ok()) return kExitBadInput;
  const std::string link = url.substr(0, url.find('#')) + "#" + EncodeLinkPayload(file.images, SetName(path));
  return WriteText(kStandardStream, link + "\n").Ok() ? kExitOk : kExitBadInput;
}
