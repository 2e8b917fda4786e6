#include <png.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/app_icon.h"
#include "machine/ega_palette.h"

// Writes the icons for the desktop's icon theme, the program's as
// OUTDIR/NxN/apps/kalder.png and its tile files' as
// OUTDIR/NxN/mimetypes/application-x-kalder-tiles.png, for every size the
// theme asks, each the pixel art magnified by a whole factor, its
// background transparent.

namespace {

constexpr int kScales[] = {1, 2, 3, 4, 8, 16};  // 16 to 256 pixels

struct Icon {
  const char* folder;
  const char* name;
  std::vector<uint8_t> (*art)(int scale);
};
const Icon kIcons[] = {
    {"apps", "kalder", platform::AppIcon},
    {"mimetypes", "application-x-kalder-tiles", platform::TileFileIcon},
};

[[nodiscard]] bool WriteIcon(const std::string& path, const std::vector<uint8_t>& pixels, int scale) {
  const int size = platform::kAppIconSize * scale;
  std::vector<uint8_t> rgba;
  for (uint8_t index : pixels) {
    const platform::Rgb c = index == platform::kIconClear ? platform::Rgb{0, 0, 0} : platform::kEgaPalette[index & 15];
    const uint8_t alpha = index == platform::kIconClear ? 0 : 0xFF;
    rgba.insert(rgba.end(), {c.r, c.g, c.b, alpha});
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(size);
  png.height = static_cast<png_uint_32>(size);
  png.format = PNG_FORMAT_RGBA;
  const bool written = png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kalder_icon OUTDIR\n";
    return 2;
  }
  for (int scale : kScales) {
    const int size = platform::kAppIconSize * scale;
    for (const Icon& icon : kIcons) {
      const std::string dir = std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/" +
                              icon.folder;
      const std::string path = dir + "/" + icon.name + ".png";
      std::error_code error;
      std::filesystem::create_directories(dir, error);
      if (!WriteIcon(path, icon.art(scale), scale)) {
        std::cerr << "kalder_icon: cannot write " << path << "\n";
        return 1;
      }
    }
  }
  return 0;
}
