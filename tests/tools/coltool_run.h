#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/sample_tiles.h"

// Running coltool and the independent readers its files are checked with,
// in the working directory (the test's drive).

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

inline void Store(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs a shell command line, its output and errors kept. A command that
// redirects its own output does so inside braces: "{ cmd >/dev/full; }".
inline Outcome Shell(const std::string& command) {
  Outcome run;
  int status = std::system((command + " >run.out 2>run.err").c_str());
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = FileContent("run.out");
  run.err = FileContent("run.err");
  return run;
}

// A hang shows as exit code 124 instead of a test that never ends.
inline Outcome Coltool(const std::string& args) { return Shell("timeout 20 " + std::string(COLTOOL_PATH) + " " + args); }

inline std::string ColtoolCommand() { return COLTOOL_PATH; }

// The sample set, as the editor writes it, in the working directory.
inline std::string SampleFile(const std::string& name = "SAMPLE.COL") {
  Store(name, EncodeTileFile(SampleTiles()));
  return name;
}

// A picture as Pillow reads it: its mode ("P" for indexed), size, the
// first 16 palette entries as rrggbb (indexed only) and every pixel as RGBA.
struct PillowPicture {
  bool read = false;
  std::string mode;
  int width = 0, height = 0;
  std::vector<std::string> palette;
  std::vector<uint8_t> rgba;

  const uint8_t* Pixel(int x, int y) const { return &rgba[4 * static_cast<size_t>(y * width + x)]; }
};

inline PillowPicture ReadWithPillow(const std::string& path) {
  std::ofstream("pillow_read.py") << "import sys\n"
                                     "from PIL import Image\n"
                                     "im = Image.open(sys.argv[1])\n"
                                     "pal = im.getpalette()[:48] if im.mode == 'P' else []\n"
                                     "with open('pillow.txt', 'w') as f:\n"
                                     "    f.write('%s %d %d\\n' % (im.mode, im.width, im.height))\n"
                                     "    f.write(' '.join('%02x%02x%02x' % tuple(pal[i:i + 3]) "
                                     "for i in range(0, len(pal), 3)) + '\\n')\n"
                                     "open('pillow.rgba', 'wb').write(im.convert('RGBA').tobytes())\n";
  PillowPicture picture;
  if (Shell("/usr/bin/python3 pillow_read.py " + path).code != 0) return picture;
  std::istringstream head(FileContent("pillow.txt"));
  head >> picture.mode >> picture.width >> picture.height;
  std::string line, entry;
  std::getline(head, line);
  std::getline(head, line);
  std::istringstream entries(line);
  while (entries >> entry) picture.palette.push_back(entry);
  std::string rgba = FileContent("pillow.rgba");
  picture.rgba.assign(rgba.begin(), rgba.end());
  picture.read = picture.rgba.size() == 4 * static_cast<size_t>(picture.width * picture.height);
  return picture;
}
