#include "png/png_io.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

#include "machine/file_bytes.h"

namespace platform {

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr int kPaletteEntries = 256;

// libpng reports a failure here; the message is kept for the caller and
// control goes back to the setjmp of the step that was running. Every step
// is a small function that makes no C++ objects after its setjmp, so the
// jump skips no destructor.
void OnPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

// Warnings (an unknown profile, a bad ancillary chunk) do not stop reading.
void OnPngWarning(png_structp, png_const_charp) {}

struct MemoryInput {
  const uint8_t* data;
  size_t size;
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  if (count > input->size - input->at) png_error(png, "the file is cut short");
  std::memcpy(out, input->data + input->at, count);
  input->at += count;
}

// The libpng read state of one decoding, freed however it ends.
class PngReading {
 public:
  PngReading(const std::vector<uint8_t>& bytes, std::string& message) : input_{bytes.data(), bytes.size(), 0} {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, OnPngError, OnPngWarning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
    if (info_ != nullptr) png_set_read_fn(png_, &input_, ReadFromMemory);
  }
  ~PngReading() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReading(const PngReading&) = delete;
  PngReading& operator=(const PngReading&) = delete;

  bool Ready() const { return info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  MemoryInput input_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

[[nodiscard]] bool ReadHeader(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  return true;
}

[[nodiscard]] bool UpdateInfo(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_update_info(png, info);
  return true;
}

[[nodiscard]] bool ReadRows(png_structp png, png_bytepp rows, png_uint_32 count) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_rows(png, rows, nullptr, count);
  return true;
}

[[nodiscard]] bool ReadWholeImage(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

ErrorOr<void> CheckSignature(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return Error::NotUnderstood("the file is empty, not a PNG");
  if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
    return Error::NotUnderstood("not a PNG file");
  }
  return {};
}

uint32_t ReadBigEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
         static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// libpng takes room for a text chunk or a colour profile as its length
// says before reading it, so a file of a few bytes could claim gigabytes:
// every chunk up to the image data must fit in what follows it. The image
// data is read as it streams, and libpng finds it cut short itself.
ErrorOr<void> CheckChunkLengths(const std::vector<uint8_t>& bytes) {
  constexpr size_t kLengthAndType = 8, kCrc = 4;
  size_t at = kSignatureBytes;
  while (bytes.size() - at >= kLengthAndType) {
    const uint32_t length = ReadBigEndian32(&bytes[at]);
    if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) return {};
    const size_t left = bytes.size() - at - kLengthAndType;
    if (left < kCrc || length > left - kCrc) return Error::NotUnderstood("the PNG is damaged: the file is cut short");
    at += kLengthAndType + length + kCrc;
  }
  return {};
}

// What libpng said of a file it found damaged.
Error Damaged(const std::string& message) { return Error::NotUnderstood("the PNG is damaged: " + message); }

ErrorOr<void> StartReading(PngReading& reading, const std::vector<uint8_t>& bytes, const std::string& message) {
  TRY(CheckSignature(bytes));
  TRY(CheckChunkLengths(bytes));
  if (!reading.Ready()) return Error::NotUnderstood("out of memory");
  if (!ReadHeader(reading.png(), reading.info())) return Damaged(message);
  return {};
}

// The file's palette as RGBA, its alpha from the tRNS chunk; the entries
// past the palette's count are left zero. Returns that count.
int ReadPalette(png_structp png, png_infop info, uint16_t entries[kPaletteEntries][4]) {
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  png_get_tRNS(png, info, &alpha, &alphaCount, nullptr);
  for (int i = 0; i < count; ++i) {
    uint16_t* rgba = entries[i];
    rgba[0] = colours[i].red, rgba[1] = colours[i].green, rgba[2] = colours[i].blue;
    rgba[3] = i < alphaCount ? alpha[i] : 0xFF;
  }
  return count;
}

// Turns the rows as libpng hands them over into colour numbers: palette
// files as one index a byte, looked up once per palette entry; all others
// as RGBA of 8 or 16 bits a sample.
class PixelMapper {
 public:
  PixelMapper(png_structp png, png_infop info, int transparentColour) {
    palette_ = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    wide_ = png_get_bit_depth(png, info) == 16;
    transparentColour_ = transparentColour;
    if (!palette_) return;
    const int count = ReadPalette(png, info, entries_);
    for (int i = 0; i < kPaletteEntries; ++i) {
      readings_[i] = i < count ? ReadPixel(entries_[i], false, transparentColour)
                               : PixelReading{PixelFault::kOutsidePalette, 0};
    }
  }

  // Maps row y into out, or says why the first pixel refused is.
  ErrorOr<void> MapRow(const uint8_t* row, png_uint_32 y, png_uint_32 width, uint8_t* out) const {
    if (palette_) {
      for (png_uint_32 x = 0; x < width; ++x) {
        const PixelReading& reading = readings_[row[x]];
        if (reading.fault != PixelFault::kNone) {
          return Error::NotUnderstood(DescribePixelFault(reading.fault, x, y, entries_[row[x]], false));
        }
        out[x] = reading.colour;
      }
      return {};
    }
    const size_t sampleBytes = wide_ ? 2 : 1;
    uint16_t rgba[4];
    uint16_t last[4] = {0, 0, 0, 0};
    PixelReading lastReading{PixelFault::kForeign, 0};
    for (png_uint_32 x = 0; x < width; ++x) {
      const uint8_t* at = row + static_cast<size_t>(x) * 4 * sampleBytes;
      for (int s = 0; s < 4; ++s) {
        rgba[s] = static_cast<uint16_t>(wide_ ? at[2 * s] << 8 | at[2 * s + 1] : at[s]);
      }
      // Neighbours mostly share a colour; look the palette up only on a change.
      if (std::memcmp(rgba, last, sizeof rgba) != 0 || lastReading.fault != PixelFault::kNone) {
        lastReading = ReadPixel(rgba, wide_, transparentColour_);
        std::memcpy(last, rgba, sizeof rgba);
      }
      if (lastReading.fault != PixelFault::kNone) {
        return Error::NotUnderstood(DescribePixelFault(lastReading.fault, x, y, rgba, wide_));
      }
      out[x] = lastReading.colour;
    }
    return {};
  }

 private:
  bool palette_ = false;
  bool wide_ = false;
  int transparentColour_ = kNoTransparency;
  uint16_t entries_[kPaletteEntries][4] = {};
  PixelReading readings_[kPaletteEntries];
};

// Asks libpng for rows of palette indices, one a byte, or of RGBA with
// samples at the file's own depth; never for a gamma or colour conversion.
void SetTransforms(png_structp png, png_infop info) {
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
    png_set_packing(png);
    return;
  }
  png_set_expand(png);
  png_set_gray_to_rgb(png);
  if ((png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
  }
}

}  // namespace

bool WritePng(const std::string& path, const IndexedImage& image) {
  std::vector<uint8_t> bytes;
  return EncodeIndexedPng(image, bytes) && WriteFileAtomically(path, bytes).Ok();
}

ErrorOr<PictureSize> DecodePngSize(const std::vector<uint8_t>& bytes) {
  std::string message;
  PngReading reading(bytes, message);
  TRY(StartReading(reading, bytes, message));
  return PictureSize{static_cast<int>(png_get_image_width(reading.png(), reading.info())),
                     static_cast<int>(png_get_image_height(reading.png(), reading.info()))};
}

ErrorOr<IndexedImage> DecodePng(const std::vector<uint8_t>& bytes, int transparentColour) {
  std::string message;
  PngReading reading(bytes, message);
  TRY(StartReading(reading, bytes, message));
  png_structp png = reading.png();
  png_infop info = reading.info();
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  TRY(CheckPictureSize(width, height));
  PixelMapper mapper(png, info, transparentColour);
  SetTransforms(png, info);
  bool interlaced = png_set_interlace_handling(png) > 1;
  if (!UpdateInfo(png, info)) return Damaged(message);
  const size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  // An interlaced picture arrives in passes over the whole image; any other
  // is read and checked a row at a time, so a foreign pixel stops the read.
  std::vector<uint8_t> buffer(rowBytes * (interlaced ? height : 1));
  std::vector<png_bytep> rows(interlaced ? height : 1);
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = &buffer[y * rowBytes];
  if (interlaced && !ReadWholeImage(png, rows.data())) return Damaged(message);
  for (png_uint_32 y = 0; y < height; ++y) {
    png_bytep row = interlaced ? rows[y] : rows[0];
    if (!interlaced && !ReadRows(png, &row, 1)) return Damaged(message);
    TRY(mapper.MapRow(row, y, width, &pixels[static_cast<size_t>(y) * width]));
  }
  IndexedImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels = std::move(pixels);
  return image;
}

ErrorOr<RgbaSamples> DecodePngRgba(const std::vector<uint8_t>& bytes) {
  std::string message;
  PngReading reading(bytes, message);
  TRY(StartReading(reading, bytes, message));
  png_structp png = reading.png();
  png_infop info = reading.info();
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  TRY(CheckPictureSize(width, height));
  const bool palette = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  const bool wide = png_get_bit_depth(png, info) == 16;
  uint16_t entries[kPaletteEntries][4] = {};
  const int paletteCount = palette ? ReadPalette(png, info, entries) : 0;
  SetTransforms(png, info);
  png_set_interlace_handling(png);
  if (!UpdateInfo(png, info)) return Damaged(message);
  const size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<uint8_t> buffer(rowBytes * height);
  std::vector<png_bytep> rows(height);
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = &buffer[y * rowBytes];
  if (!ReadWholeImage(png, rows.data())) return Damaged(message);
  const size_t count = static_cast<size_t>(width) * height;
  RgbaSamples read;
  read.width = static_cast<int>(width);
  read.height = static_cast<int>(height);
  if (palette) {
    read.narrow.resize(4 * count);
    for (size_t i = 0; i < count; ++i) {
      const uint8_t index = buffer[(i / width) * rowBytes + i % width];
      if (index >= paletteCount) {
        return Error::NotUnderstood(
            DescribePixelFault(PixelFault::kOutsidePalette, i % width, i / width, entries[index], false));
      }
      for (size_t s = 0; s < 4; ++s) read.narrow[4 * i + s] = static_cast<uint8_t>(entries[index][s]);
    }
  } else if (wide) {
    read.wide.resize(4 * count);
    for (size_t i = 0; i < 4 * count; ++i) {
      const uint8_t* sample = &buffer[(i / (4 * width)) * rowBytes + 2 * (i % (4 * width))];
      read.wide[i] = static_cast<uint16_t>(sample[0] << 8 | sample[1]);
    }
  } else {
    read.narrow = std::move(buffer);
  }
  return read;
}

ErrorOr<IndexedImage> ReadPng(const std::string& path) {
  ReadableFile file;
  const FileStatus opened = file.Open(path);
  if (opened != FileError::kNone) {
    return Error::NotUnderstood(path +
                                (opened == FileError::kNotPlainFile ? ": not a regular file" : ": cannot open the file"));
  }
  if (static_cast<uint64_t>(file.Size()) > kMaxPngFileBytes) return Error::NotUnderstood(path + ": the file is too large");
  std::vector<uint8_t> bytes(static_cast<size_t>(file.Size()));
  if (!file.ReadAt(0, bytes.size(), bytes.data())) return Error::NotUnderstood(path + ": cannot read the file");
  ErrorOr<IndexedImage> image = DecodePng(bytes);
  if (!image.Ok()) return Error::NotUnderstood(path + ": " + image.Failure().Why());
  return image;
}

}  // namespace platform
