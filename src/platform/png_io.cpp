#include "platform/png_io.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/ega_palette.h"
#include "platform/file_bytes.h"

namespace platform {

namespace {

constexpr int kColours = static_cast<int>(kEgaPalette.size());
constexpr int kRgbaBytes = 4;

int EgaIndex(const uint8_t* rgba) {
  for (int i = 0; i < kColours; ++i) {
    const Rgb& c = kEgaPalette[i];
    if (rgba[0] == c.r && rgba[1] == c.g && rgba[2] == c.b) return i;
  }
  return -1;
}

std::string Hex(const uint8_t* bytes, int count) {
  std::string text = "#";
  char digits[3];
  for (int i = 0; i < count; ++i) {
    std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
    text += digits;
  }
  return text;
}

}  // namespace

// Written with a palette of the sixteen colours, so a viewer shows the
// true colours and the file stays small.
bool EncodePng(const IndexedImage& image, std::vector<uint8_t>& bytes) {
  if (image.width <= 0 || image.height <= 0) return false;
  if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) return false;
  for (uint8_t index : image.pixels) {
    if (index >= kColours) return false;
  }
  uint8_t colormap[kColours * 3];
  for (int i = 0; i < kColours; ++i) {
    colormap[3 * i] = kEgaPalette[i].r;
    colormap[3 * i + 1] = kEgaPalette[i].g;
    colormap[3 * i + 2] = kEgaPalette[i].b;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = kColours;
  png_alloc_size_t size = 0;
  bool encoded = png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, colormap) != 0;
  std::vector<uint8_t> out(size);
  encoded = encoded && png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), 0, colormap) != 0;
  png_image_free(&png);
  if (!encoded) return false;
  out.resize(size);
  bytes = std::move(out);
  return true;
}

bool WritePng(const std::string& path, const IndexedImage& image) {
  std::vector<uint8_t> bytes;
  return EncodePng(image, bytes) && WriteFileAtomically(path, bytes) == FileError::kNone;
}

bool ReadPng(const std::string& path, IndexedImage& image, std::string& error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  if (uint64_t{png.width} * png.height > kMaxPngPixels) {
    error = path + ": the picture is " + std::to_string(png.width) + " x " + std::to_string(png.height) +
            " pixels, too large to read";
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    error = path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  int width = static_cast<int>(png.width);
  int height = static_cast<int>(png.height);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint8_t* pixel = &rgba[i * kRgbaBytes];
    int index = pixel[3] == 0xFF ? EgaIndex(pixel) : -1;
    if (index < 0) {
      int x = static_cast<int>(i % width);
      int y = static_cast<int>(i / width);
      bool opaque = pixel[3] == 0xFF;
      error = path + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has colour " +
              Hex(pixel, opaque ? 3 : 4) + ", which is not one of the 16 EGA colours";
      return false;
    }
    pixels[i] = static_cast<uint8_t>(index);
  }
  image.width = width;
  image.height = height;
  image.pixels = std::move(pixels);
  return true;
}

}  // namespace platform
