/*
 * Turns the program's arguments into one CommandLine and builds the help text. ParseCommandLine
 * walks the arguments once from left to right, noting options and counting files. Help, version
 * and a malformed option end the walk at once, while conflicts between options are judged after
 * it, when their order no longer matters. A mistake comes back as a Usage action with its message,
 * so nothing here prints or exits.
 */
#include "program/command_line.h"

#include <cstdio>

#include "editor/shortcuts.h"
#include "formats/tiled_tileset.h"

namespace {

const char kUsage[] =
    "usage: kalder [--preview] [--tiled OUT.tsx] [FILE.COL | LINK]\n"
    "       kalder [--preview] [--tiled OUT.tsx] --recover\n"
    "       kalder --recover --list\n"
    "       kalder --help | --version\n"
    "\n"
    "Paints a set of twelve 20 x 20 tiles in the 16 PC colours, in a window.\n"
    "FILE.COL, a tile file, is loaded at start as the Load tool loads it; LINK,\n"
    "a link to a set (an argument with # that names no file), opens its set.\n"
    "\n"
    "  --preview    open the preview of the tiles as they tile at start\n"
    "  --tiled OUT.tsx\n"
    "               after every Save, write the set as the Tiled tileset OUT.tsx\n"
    "               (OUT.tsj: Tiled's JSON) and its sheet OUT.png, both or neither\n"
    "  --recover    open the newest copy of a set that was not saved, of those\n"
    "               no other editor has open\n"
    "  --recover --list\n"
    "               list the copies kept, newest first, marking those in use\n"
    "  --help       show this text and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Keys in the editor, in the Fill and Move modes too unless said:\n";

const char kOtherKeys[] =
    "  F11            full screen\n"
    "A middle click on the grid takes the cell's colour for the left button.\n"
    "In the name dialog of Save: characters type the name, Left, Right, Home and\n"
    "End move the cursor, Backspace and Delete remove, Enter saves, Esc cancels.\n"
    "Everything else is done with the mouse; see kalder(1).\n";

// A command line that asks for action alone.
CommandLine Only(CommandLine::Action action, const std::string& mistake = "") {
  CommandLine line;
  line.action = action;
  line.mistake = mistake;
  return line;
}

CommandLine Mistake(const std::string& mistake) { return Only(CommandLine::Action::Usage, mistake); }

}  // namespace

// The shortcuts straight from the editor's table, so the help cannot leave
// one out.
std::string HelpText() {
  std::string text = kUsage;
  for (const EditorShortcut& shortcut : EditorShortcuts()) {
    const bool inModes = (shortcut.modes & static_cast<uint8_t>(EditorMode::Fill)) != 0;
    // snprintf cuts a row at 119 characters, its newline included, so names and descriptions in
    // the table must stay short.
    char line[120];
    std::snprintf(line, sizeof line, "  %-14s %s%s\n", shortcut.name, shortcut.does,
                  inModes ? "" : " (not in Fill or Move)");
    text += line;
  }
  return text + kOtherKeys;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // Cleared by the first "--"; from then on each argument counts as a file, even one such as
  // --help.
  bool options = true;
  bool recover = false;
  bool list = false;
  size_t files = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      // Returns at once, so later arguments go unchecked, but a mistake further left has already
      // won: --bad --help gives Usage.
      return Only(CommandLine::Action::Help);
    } else if (options && arg == "--version") {
      return Only(CommandLine::Action::Version);
    } else if (options && arg == "--recover") {
      recover = true;
    } else if (options && arg == "--list") {
      list = true;
    } else if (options && arg == "--preview") {
      line.preview = true;
    } else if (options && (arg == "--tiled" || arg.rfind("--tiled=", 0) == 0)) {
      // The separate form takes the next argument whatever it looks like, and ++i keeps the loop
      // from reading it again. The joined form skips the 8 characters of "--tiled=", so
      // --tiled=a.tsx gives a.tsx.
      if (arg == "--tiled" && ++i == args.size()) return Mistake("option '--tiled' requires an argument");
      line.tileset = arg == "--tiled" ? args[i] : arg.substr(8);
      // Only a tileset's name: a slip such as --tiled ROAD.COL must not
      // have every Save overwrite the tile file with XML.
      if (!IsTilesetName(line.tileset)) return Mistake("'--tiled' takes a tileset named .tsx, .tsj or .json");
    } else if (options && arg.size() > 2 && arg[1] == '-' && arg[0] == '-') {
      return Mistake("unrecognized option '" + arg + "'");
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // Names the first letter alone: -xy reports 'x'. A lone "-" is too short for this test and
      // goes on as a file.
      return Mistake("invalid option -- '" + arg.substr(1, 1) + "'");
    } else {
      line.tileFile = arg;
      // Counted apart from the name, since an empty argument is a file too and a later file
      // overwrites an earlier one.
      ++files;
    }
  }
  // An empty tileFile means that none was given, so without this check an empty argument would
  // pass for no file at all.
  if (files == 1 && line.tileFile.empty()) return Mistake("the file name is empty");
  // Programs read "-" as standard input, even after "--"; the editor opens
  // files by name only, and would otherwise look for a file called "-".
  if (files == 1 && line.tileFile == "-") {
    return Mistake("'-' is standard input, which holds no tile file (a file named - is ./-)");
  }
  if (files > 1) return Mistake("one file at most");
  if (list && !recover) return Mistake("'--list' goes with '--recover'");
  if (list && !line.tileset.empty()) return Mistake("'--tiled' goes with a run of the editor, not '--list'");
  if (recover && files > 0) return Mistake("'--recover' takes no file");
  // Without --recover the action stays Run, its default.
  if (recover) line.action = list ? CommandLine::Action::ListCopies : CommandLine::Action::Recover;
  return line;
}
