#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "formats/share_link.h"
#include "inflate/zlib_inflate.h"
#include "tool_files.h"

namespace {

const CommandSpec kUnlink = {
    "unlink",
    "coltool unlink LINK FILE.COL",
    "Writes the tile file of a link that coltool link or the Kalder page made:\n"
    "LINK is the whole link or what follows its #. The file is the one the\n"
    "link was made from, byte for byte, when the editor wrote that file.\n"
    "FILE.COL is replaced only once it is completely written; - writes\n"
    "standard output. A link that is damaged, cut short or not Kalder's\n"
    "writes nothing.\n"
    "\n"
    "Exit status: 0 on success, 1 for a bad link or a failed write, 2 for a\n"
    "usage error.\n",
    2,
    2,
    {},
    {},
};

// What is wrong with the link, in more words than the editor's error box
// has room for.
std::string Explained(const std::string& why) {
  if (why == kLinkNotOurs) return "not a Kalder link: what follows its # does not begin with " + std::string(kLinkPrefix);
  if (why == kLinkTooLong) {
    return "the link is too long to hold a set: at most " + std::to_string(kLinkPayloadMaxChars) + " characters follow its #";
  }
  if (why == kLinkDamaged) return "the link is damaged: a character of it is changed, or it is cut short";
  return "the link holds no set of twelve tiles";
}

}  // namespace

int RunUnlink(const std::vector<std::string>& args) {
  CommandArguments parsed;
  if (auto exit = ParseCommand(kUnlink, args, parsed)) return *exit;
  const platform::ErrorOr<SharedSet> set = DecodeLink(parsed.files[0], ZlibInflate);
  if (!set.Ok()) return InputError(Explained(set.Failure().Why()));
  return WriteOutput(parsed.files[1], EncodeTileFile(set.Value().images)).Ok() ? kExitOk : kExitBadInput;
}
