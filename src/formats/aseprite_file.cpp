/*
 * Reads a set of tile pictures from an indexed or RGBA Aseprite sprite, one frame a tile, and
 * writes such a set in indexed form. ReadSprite walks frames and chunks and gathers palette, layer
 * and undecoded cels into a Sprite; ReadAsepriteFile then inflates the cels and turns their pixels
 * into EGA colour numbers through PixelColour. Decoding waits until the whole file is walked, so
 * the palette that counts is the one left after the last frame. Writing works from the inside out
 * with Writer, since a chunk, a frame and the file each begin with their own size.
 */
#include "formats/aseprite_file.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "formats/zlib_stream.h"
#include "machine/ega_palette.h"

namespace {

using platform::Error;
using platform::ErrorOr;

constexpr uint16_t kFileMagic = 0xA5E0;
constexpr uint16_t kFrameMagic = 0xF1FA;
// The size fields of the file, a frame and a chunk count these headers in, so a chunk without data
// has size 6.
constexpr size_t kHeaderBytes = 128;
constexpr size_t kFrameHeaderBytes = 16;
constexpr size_t kChunkHeaderBytes = 6;
constexpr uint16_t kOldPaletteChunk = 0x0004;
constexpr uint16_t kLayerChunk = 0x2004;
constexpr uint16_t kCelChunk = 0x2005;
constexpr uint16_t kPaletteChunk = 0x2019;
// Depths are in bits per pixel; ReadAsepriteFile divides by 8 to get 1 or 4 bytes.
constexpr uint16_t kIndexedDepth = 8;
constexpr uint16_t kGreyDepth = 16;
constexpr uint16_t kRgbaDepth = 32;
constexpr uint16_t kLayerVisible = 1;
constexpr uint16_t kLayerEditable = 2;
constexpr uint16_t kLayerBackground = 8;
constexpr uint16_t kImageLayer = 0;
constexpr uint16_t kRawCel = 0;
constexpr uint16_t kLinkedCel = 1;
constexpr uint16_t kCompressedCel = 2;
constexpr uint16_t kFrameMilliseconds = 100;
// No sensible cel of a 20 x 20 sprite is larger; a bigger one is refused
// before anything is inflated for it.
constexpr int kMaxCelSide = 1024;

// Little-endian numbers appended, as every field of the file is.
struct Writer {
  std::vector<uint8_t> bytes;
  void Byte(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
  // Byte keeps the low 8 bits of what it is given, so 0xA5E0 goes out as E0 A5.
  void Word(uint32_t v) {
    Byte(v);
    Byte(v >> 8);
  }
  void Dword(uint32_t v) {
    Word(v);
    Word(v >> 16);
  }
  void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
  void String(const std::string& text) {
    Word(static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
  void Append(const std::vector<uint8_t>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
  // A chunk: its size (header included), its type, its data.
  void Chunk(uint16_t type, const Writer& data) {
    Dword(static_cast<uint32_t>(kChunkHeaderBytes + data.bytes.size()));
    Word(type);
    Append(data.bytes);
  }
};

// A chunk to come: its type and its data.
struct Chunk {
  uint16_t type;
  Writer data;
};

// The body is made first because the frame header opens with the total size. The chunk count goes
// in twice, as a 16-bit field and a 32-bit one; ReadSprite prefers the latter when it is not zero.
std::vector<uint8_t> Frame(const std::vector<Chunk>& chunks) {
  Writer body;
  for (const Chunk& chunk : chunks) body.Chunk(chunk.type, chunk.data);
  Writer frame;
  frame.Dword(static_cast<uint32_t>(kFrameHeaderBytes + body.bytes.size()));
  frame.Word(kFrameMagic);
  frame.Word(static_cast<uint32_t>(chunks.size()));
  frame.Word(kFrameMilliseconds);
  frame.Zeros(2);
  frame.Dword(static_cast<uint32_t>(chunks.size()));
  frame.Append(body.bytes);
  return frame.bytes;
}

// Bounds-checked little-endian reading of one stretch of the file.
class Reader {
 public:
  // Keeps a reference to bytes, so the vector must outlive the Reader; begin must not lie past
  // end.
  Reader(const std::vector<uint8_t>& bytes, size_t begin, size_t end) : bytes_(bytes), at_(begin), end_(end) {}
  // Callers ask this before Byte, Word, Dword, Short or Skip, which do not check for themselves.
  // Comparing with the remainder avoids adding a large n to at_, which could wrap round; it relies
  // on at_ not passing end_.
  bool Has(size_t n) const { return n <= end_ - at_; }
  uint32_t Byte() { return Take(1); }
  uint32_t Word() { return Take(2); }
  uint32_t Dword() { return Take(4); }
  // Sign-extended, so the bytes FE FF read as -2: a cel may start left of the sprite or above it.
  int32_t Short() { return static_cast<int16_t>(Take(2)); }
  void Skip(size_t n) { at_ += n; }
  // Whatever is left of the stretch.
  std::vector<uint8_t> Rest() {
    std::vector<uint8_t> rest(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.begin() + static_cast<std::ptrdiff_t>(end_));
    at_ = end_;
    return rest;
  }

 private:
  uint32_t Take(int n) {
    uint32_t value = 0;
    // Low byte first: E0 A5 gives 0xE0 | 0xA5 << 8 = 0xA5E0. The cast comes before the shift so
    // that a high fourth byte does not shift into the sign bit of an int.
    for (int i = 0; i < n; ++i) value |= static_cast<uint32_t>(bytes_[at_ + static_cast<size_t>(i)]) << (8 * i);
    at_ += static_cast<size_t>(n);
    return value;
  }
  const std::vector<uint8_t>& bytes_;
  size_t at_;
  size_t end_;
};

struct Cel {
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<uint8_t> pixels;  // as the file holds them: compressed when compressed is set
  bool compressed = false;
  // Counted from 0 and lower than the cel's own frame, which ReadCelChunk enforces; w, h and
  // pixels then keep their defaults.
  std::optional<size_t> linkedFrame;  // a cel that repeats another frame's
};

struct Sprite {
  uint16_t depth = 0;
  uint8_t transparentIndex = 0;
  std::array<platform::Rgb, 256> palette{};
  std::array<uint8_t, 256> paletteAlpha{};
  // Set for the entries a palette chunk has given; an indexed pixel that uses another is refused
  // unless it is transparent.
  std::array<bool, 256> inPalette{};
  // Once set, old palette chunks are passed over, so they cannot overwrite the newer kind.
  bool newPalette = false;
  int imageLayers = 0;
  // On a background layer the transparent index is an ordinary colour.
  bool background = false;
  std::vector<std::optional<Cel>> cels;  // one a frame, for layer 0
};

// Refused is for a readable sprite that cannot serve as a tile set, Damaged for a file whose
// structure does not hold. Both give the same kind of error and differ in the text.
Error Refused(const std::string& why) { return Error::NotUnderstood("not a set of tiles: " + why); }
Error Damaged(const std::string& why) { return Error::NotUnderstood("a damaged Aseprite file: " + why); }

std::string Hex(const platform::Rgb& c) {
  // Just enough for "#", six hex digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// The match is exact: a colour one step off gives nothing rather than its nearest neighbour.
std::optional<uint8_t> EgaColour(const platform::Rgb& c) {
  for (size_t i = 0; i < platform::kEgaPalette.size(); ++i) {
    const platform::Rgb& e = platform::kEgaPalette[i];
    if (e.r == c.r && e.g == c.g && e.b == c.b) return static_cast<uint8_t>(i);
  }
  return std::nullopt;
}

ErrorOr<void> ReadPaletteChunk(Reader& in, Sprite& sprite) {
  // The 20 bytes are three Dwords and the 8 skipped; the first Dword, a size, is not used.
  if (!in.Has(20)) return Damaged("a palette chunk is cut short");
  in.Dword();
  const uint32_t first = in.Dword();
  const uint32_t last = in.Dword();
  in.Skip(8);
  // Both ends are inclusive and index arrays of 256, so the largest value allowed is 255.
  if (first > last || last > 255) return Damaged("a palette chunk names entries past 255");
  sprite.newPalette = true;
  for (uint32_t i = first; i <= last; ++i) {
    if (!in.Has(6)) return Damaged("a palette chunk is cut short");
    const uint32_t flags = in.Word();
    // A braced list is evaluated from left to right, so the three reads yield red, green and blue
    // in file order. Function arguments would not promise that.
    sprite.palette[i] = {static_cast<uint8_t>(in.Byte()), static_cast<uint8_t>(in.Byte()), static_cast<uint8_t>(in.Byte())};
    sprite.paletteAlpha[i] = static_cast<uint8_t>(in.Byte());
    sprite.inPalette[i] = true;
    // Bit 0 means that a name follows the entry: a 16-bit length and its characters, skipped to
    // reach the next entry.
    if (flags & 1) {
      if (!in.Has(2)) return Damaged("a palette chunk is cut short");
      const uint32_t length = in.Word();
      if (!in.Has(length)) return Damaged("a palette chunk is cut short");
      in.Skip(length);
    }
  }
  return {};
}

// A packet holds a number of entries to skip, counted on from the end of the packet before, and a
// number to set. Packets (0, 16) and (4, 2) set entries 0 to 15, then 20 and 21.
ErrorOr<void> ReadOldPaletteChunk(Reader& in, Sprite& sprite) {
  if (!in.Has(2)) return Damaged("a palette chunk is cut short");
  const uint32_t packets = in.Word();
  uint32_t index = 0;
  for (uint32_t p = 0; p < packets; ++p) {
    if (!in.Has(2)) return Damaged("a palette chunk is cut short");
    index += in.Byte();
    uint32_t count = in.Byte();
    // A byte cannot hold 256, so 0 stands for it.
    if (count == 0) count = 256;
    if (index + count > 256 || !in.Has(3 * static_cast<size_t>(count))) return Damaged("a palette chunk is cut short");
    for (uint32_t k = 0; k < count; ++k, ++index) {
      sprite.palette[index] = {static_cast<uint8_t>(in.Byte()), static_cast<uint8_t>(in.Byte()),
                               static_cast<uint8_t>(in.Byte())};
      // This kind of chunk has no alpha; 255 lets PixelColour take the entry as opaque.
      sprite.paletteAlpha[index] = 255;
      sprite.inPalette[index] = true;
    }
  }
  return {};
}

ErrorOr<void> ReadLayerChunk(Reader& in, Sprite& sprite) {
  if (!in.Has(18)) return Damaged("a layer chunk is cut short");
  const uint32_t flags = in.Word();
  const uint32_t type = in.Word();
  if (type != kImageLayer) {
    if (type == 1) return {};  // a group holds layers and no pixels of its own
    return Refused("it has a tilemap layer; convert it to an ordinary layer");
  }
  // Further image layers are still counted but do not change background; ReadSprite refuses any
  // count but 1 at the end.
  if (sprite.imageLayers++ == 0) sprite.background = (flags & kLayerBackground) != 0;
  return {};
}

ErrorOr<void> ReadCelChunk(Reader& in, size_t frame, Sprite& sprite) {
  // The fixed part: layer, x and y take 6 bytes, opacity 1, type 2, and 7 are skipped.
  if (!in.Has(16)) return Damaged("a cel chunk is cut short");
  const uint32_t layer = in.Word();
  Cel cel;
  cel.x = in.Short();
  cel.y = in.Short();
  const uint32_t opacity = in.Byte();
  const uint32_t type = in.Word();
  in.Skip(7);
  if (layer != 0) return {};  // other layers are refused by their count
  if (sprite.cels[frame]) return Damaged("frame " + std::to_string(frame + 1) + " has two cels on its layer");
  if (opacity != 255) return Refused("the cel of frame " + std::to_string(frame + 1) + " is not fully opaque");
  if (type == kLinkedCel) {
    if (!in.Has(2)) return Damaged("a cel chunk is cut short");
    const uint32_t linked = in.Word();
    // Links must point backwards. ReadAsepriteFile fills the tiles in frame order, so the earlier
    // one is ready to copy, and a chain such as 5 to 3 to 1 resolves without a loop.
    if (linked >= frame) return Damaged("the cel of frame " + std::to_string(frame + 1) + " repeats a later frame");
    cel.linkedFrame = linked;
  } else if (type == kRawCel || type == kCompressedCel) {
    if (!in.Has(4)) return Damaged("a cel chunk is cut short");
    cel.w = static_cast<int>(in.Word());
    cel.h = static_cast<int>(in.Word());
    // With this bound the largest cel takes 1024 x 1024 x 4 = 4194304 bytes, where 16-bit sides
    // alone would allow gigabytes.
    if (cel.w > kMaxCelSide || cel.h > kMaxCelSide) {
      return Refused("the cel of frame " + std::to_string(frame + 1) + " is larger than " +
                     std::to_string(kMaxCelSide) + " pixels");
    }
    cel.compressed = type == kCompressedCel;
    cel.pixels = in.Rest();
  } else {
    return Refused("the cel of frame " + std::to_string(frame + 1) + " is a tilemap");
  }
  sprite.cels[frame] = std::move(cel);
  return {};
}

ErrorOr<Sprite> ReadSprite(const std::vector<uint8_t>& bytes) {
  if (!LooksLikeAsepriteFile(bytes)) return Error::NotUnderstood("not an Aseprite file");
  if (bytes.size() < kHeaderBytes) return Damaged("the header is cut short");
  // The size check above covers the whole header, so the reads below need no Has.
  Reader header(bytes, 0, kHeaderBytes);
  header.Dword();
  header.Word();
  const uint32_t frames = header.Word();
  const uint32_t width = header.Word();
  const uint32_t height = header.Word();
  Sprite sprite;
  sprite.depth = static_cast<uint16_t>(header.Word());
  header.Skip(14);
  sprite.transparentIndex = static_cast<uint8_t>(header.Byte());
  if (frames != kTileFileCount) {
    return Refused("it has " + std::to_string(frames) + " frames; a set is 12, one a tile in slot order");
  }
  if (width != static_cast<uint32_t>(kTileSide) || height != static_cast<uint32_t>(kTileSide)) {
    return Refused("the sprite is " + std::to_string(width) + " x " + std::to_string(height) + "; a tile is 20 x 20");
  }
  if (sprite.depth == kGreyDepth) return Refused("it is in greyscale; save it in indexed colour or RGBA");
  if (sprite.depth != kIndexedDepth && sprite.depth != kRgbaDepth) {
    return Damaged("its colour depth is " + std::to_string(sprite.depth));
  }
  sprite.cels.resize(frames);
  size_t at = kHeaderBytes;
  for (size_t frame = 0; frame < frames; ++frame) {
    Reader head(bytes, at, bytes.size());
    if (!head.Has(kFrameHeaderBytes)) return Damaged("frame " + std::to_string(frame + 1) + " is cut short");
    const uint32_t frameBytes = head.Dword();
    const uint32_t magic = head.Word();
    const uint32_t oldChunks = head.Word();
    head.Skip(4);
    const uint32_t newChunks = head.Dword();
    // The last test compares with what is left from at, which keeps frameEnd, and so the start of
    // the next frame, within the file.
    if (magic != kFrameMagic || frameBytes < kFrameHeaderBytes || frameBytes > bytes.size() - at) {
      return Damaged("frame " + std::to_string(frame + 1) + " is cut short or misplaced");
    }
    const uint32_t chunks = newChunks != 0 ? newChunks : oldChunks;
    size_t chunkAt = at + kFrameHeaderBytes;
    const size_t frameEnd = at + frameBytes;
    // A false count does not run long: each turn needs at least six more bytes of the frame.
    for (uint32_t c = 0; c < chunks; ++c) {
      Reader chunkHead(bytes, chunkAt, frameEnd);
      if (!chunkHead.Has(kChunkHeaderBytes)) return Damaged("a chunk of frame " + std::to_string(frame + 1) + " is cut short");
      const uint32_t size = chunkHead.Dword();
      const uint32_t type = chunkHead.Word();
      // A size below 6 would put the end of the data before its start and, at 0, leave chunkAt
      // where it is.
      if (size < kChunkHeaderBytes || size > frameEnd - chunkAt) {
        return Damaged("a chunk of frame " + std::to_string(frame + 1) + " runs past its frame");
      }
      // Ends with the chunk, so that Has and Rest stop there and not at the end of the file.
      Reader in(bytes, chunkAt + kChunkHeaderBytes, chunkAt + size);
      if (type == kPaletteChunk) {
        TRY(ReadPaletteChunk(in, sprite));
      } else if (type == kOldPaletteChunk && !sprite.newPalette) {
        TRY(ReadOldPaletteChunk(in, sprite));
      } else if (type == kLayerChunk) {
        TRY(ReadLayerChunk(in, sprite));
      } else if (type == kCelChunk) {
        TRY(ReadCelChunk(in, frame, sprite));
      }
      // The stated size leads on, not the bytes read, so chunk types without a reader are passed
      // over.
      chunkAt += size;
    }
    at = frameEnd;
  }
  if (sprite.imageLayers != 1) {
    return Refused("it has " + std::to_string(sprite.imageLayers) + " layers; a set is one layer (flatten it)");
  }
  return sprite;
}

// The colour of one pixel of a cel, as its depth holds it, or why not.
ErrorOr<uint8_t> PixelColour(const Sprite& sprite, const uint8_t* pixel, size_t frame, int x, int y) {
  const std::string where = "frame " + std::to_string(frame + 1) + " pixel (" + std::to_string(x) + ", " +
                            std::to_string(y) + ")";
  if (sprite.depth == kIndexedDepth) {
    const uint8_t index = pixel[0];
    // Comes before the palette checks, so a transparent index needs neither a palette entry nor
    // one of the 16 colours.
    if (index == sprite.transparentIndex && !sprite.background) return kEmptyColour;
    if (!sprite.inPalette[index]) return Refused(where + " is palette entry " + std::to_string(index) + ", past the palette");
    const std::optional<uint8_t> colour = EgaColour(sprite.palette[index]);
    if (!colour || sprite.paletteAlpha[index] != 255) {
      return Refused(where + " is palette entry " + std::to_string(index) + ", " + Hex(sprite.palette[index]) +
                     (colour ? ", not fully opaque" : ", not one of the 16 colours"));
    }
    // The result is the EGA colour's number, not the file's index: if entry 7 holds the colour of
    // EGA 0, the pixel becomes 0. A palette in another order is thus accepted.
    return *colour;
  }
  const platform::Rgb rgb{pixel[0], pixel[1], pixel[2]};
  // The colour bytes of a fully transparent pixel do not matter, so this precedes the checks on
  // them.
  if (pixel[3] == 0) return kEmptyColour;
  const std::optional<uint8_t> colour = EgaColour(rgb);
  if (pixel[3] != 255) return Refused(where + " is " + Hex(rgb) + ", partly transparent");
  if (!colour) return Refused(where + " is " + Hex(rgb) + ", not one of the 16 colours");
  return *colour;
}

}  // namespace

// Turns an inflater's outcome into the pixels or an error. A body is accepted at exactly size
// bytes, so that the caller can index it by the cel's width and height.
ErrorOr<std::vector<uint8_t>> CelPixels(Inflated outcome, std::vector<uint8_t> body, size_t size) {
  switch (outcome) {
    case Inflated::kTooLarge:
      return Error::NotUnderstood("the pixels inflate past the size they claim");
    case Inflated::kDamaged:
      return Error::NotUnderstood("the pixels' zlib stream is damaged or cut short");
    case Inflated::kBody:
      break;
  }
  if (body.size() != size) return Error::NotUnderstood("the pixels inflate to less than the size they claim");
  return body;
}

bool LooksLikeAsepriteFile(const std::vector<uint8_t>& bytes) {
  // The mark lies behind the 4-byte file size. Six bytes are enough to pass here; ReadSprite
  // checks for the full header afterwards.
  return bytes.size() >= 6 && (bytes[4] | bytes[5] << 8) == kFileMagic;
}

ErrorOr<TilePictures> ReadAsepriteFile(const std::vector<uint8_t>& bytes, const Inflate& inflate) {
  const Sprite sprite = TRY(ReadSprite(bytes));
  const size_t pixelBytes = sprite.depth / 8;
  TilePictures tiles;
  for (size_t frame = 0; frame < sprite.cels.size(); ++frame) {
    platform::IndexedImage& tile = tiles[frame];
    tile.width = kTileSide;
    tile.height = kTileSide;
    // Starts out empty, so whatever the cel does not cover stays that way, as does a tile whose
    // frame has no cel.
    tile.pixels.assign(static_cast<size_t>(kTileSide * kTileSide), kEmptyColour);
    if (!sprite.cels[frame]) continue;
    const Cel& cel = *sprite.cels[frame];
    // A linked cel repeats an earlier frame's, which is read already.
    if (cel.linkedFrame) {
      tile = tiles[*cel.linkedFrame];
      continue;
    }
    const size_t size = static_cast<size_t>(cel.w) * static_cast<size_t>(cel.h) * pixelBytes;
    std::vector<uint8_t> pixels = cel.pixels;
    if (cel.compressed) {
      ErrorOr<std::vector<uint8_t>> inflated = inflate(cel.pixels, size);
      if (!inflated.Ok()) return Damaged("the cel of frame " + std::to_string(frame + 1) + ": " + inflated.Failure().Why());
      pixels = inflated.ReleaseValue();
    }
    // Uncompressed cels are checked here too: the rest of their chunk must be exactly size bytes,
    // or the indexing below would not fit.
    if (pixels.size() != size) return Damaged("the cel of frame " + std::to_string(frame + 1) + " holds too few pixels");
    for (int y = 0; y < cel.h; ++y) {
      for (int x = 0; x < cel.w; ++x) {
        const int sx = cel.x + x, sy = cel.y + y;
        // A cel may overhang the tile. With cel.x = -2 and cel.w = 24, x = 2 to 21 land on columns
        // 0 to 19; the rest is dropped without a look at its colour.
        if (sx < 0 || sy < 0 || sx >= kTileSide || sy >= kTileSide) continue;
        const uint8_t* pixel = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(cel.w) + static_cast<size_t>(x)) * pixelBytes];
        tile.pixels[tile.At(sx, sy)] = TRY(PixelColour(sprite, pixel, frame, sx, sy));
      }
    }
  }
  return tiles;
}

// Tile pixels go out as they are: the palette is written in EGA order, so a colour number is its
// own palette index. The flag transparent chooses between an ordinary layer, where kEmptyColour is
// the transparent index, and a background layer.
std::vector<uint8_t> MakeAsepriteFile(const TilePictures& tiles, bool transparent) {
  Writer oldPalette;
  // One packet that skips nothing and sets the whole palette.
  oldPalette.Word(1);
  oldPalette.Byte(0);
  oldPalette.Byte(static_cast<uint32_t>(platform::kEgaPalette.size()));
  for (const platform::Rgb& c : platform::kEgaPalette) {
    oldPalette.Byte(c.r);
    oldPalette.Byte(c.g);
    oldPalette.Byte(c.b);
  }
  Writer palette;
  palette.Dword(static_cast<uint32_t>(platform::kEgaPalette.size()));
  palette.Dword(0);
  // The last entry is inclusive, hence one less than the size.
  palette.Dword(static_cast<uint32_t>(platform::kEgaPalette.size() - 1));
  palette.Zeros(8);
  for (const platform::Rgb& c : platform::kEgaPalette) {
    palette.Word(0);
    palette.Byte(c.r);
    palette.Byte(c.g);
    palette.Byte(c.b);
    palette.Byte(255);
  }
  Writer layer;
  // Gives 1 | 2 = 3 for a transparent set and 1 | 2 | 8 = 11 for a background.
  layer.Word(kLayerVisible | kLayerEditable | (transparent ? 0 : kLayerBackground));
  layer.Word(kImageLayer);
  layer.Zeros(6);  // child level, default width and height
  layer.Word(0);   // normal blending
  layer.Byte(255);
  layer.Zeros(3);
  layer.String(transparent ? "Tiles" : "Background");

  Writer body;
  for (size_t frame = 0; frame < tiles.size(); ++frame) {
    Writer cel;
    cel.Word(0);
    cel.Word(0);
    cel.Word(0);
    cel.Byte(255);
    cel.Word(kCompressedCel);
    cel.Zeros(7);  // z-index and reserved
    cel.Word(static_cast<uint32_t>(kTileSide));
    cel.Word(static_cast<uint32_t>(kTileSide));
    cel.Append(ZlibCompress(tiles[frame].pixels, static_cast<size_t>(kTileSide)));
    std::vector<Chunk> chunks;
    // Palettes and layer hold for the whole sprite, so the first frame alone carries them, ahead
    // of its cel.
    if (frame == 0) chunks = {{kOldPaletteChunk, oldPalette}, {kPaletteChunk, palette}, {kLayerChunk, layer}};
    chunks.push_back({kCelChunk, cel});
    body.Append(Frame(chunks));
  }

  Writer file;
  file.Dword(static_cast<uint32_t>(kHeaderBytes + body.bytes.size()));
  file.Word(kFileMagic);
  file.Word(static_cast<uint32_t>(tiles.size()));
  file.Word(static_cast<uint32_t>(kTileSide));
  file.Word(static_cast<uint32_t>(kTileSide));
  file.Word(kIndexedDepth);
  file.Dword(1);  // the layers' opacity is valid
  file.Word(kFrameMilliseconds);
  file.Zeros(8);
  // Byte 28 of the header, where ReadSprite takes the transparent index from.
  file.Byte(transparent ? kEmptyColour : 0);
  file.Zeros(3);
  file.Word(static_cast<uint32_t>(platform::kEgaPalette.size()));
  file.Byte(1);  // square pixels
  file.Byte(1);
  file.Word(0);  // the grid, one tile a cell
  file.Word(0);
  file.Word(static_cast<uint32_t>(kTileSide));
  file.Word(static_cast<uint32_t>(kTileSide));
  // The fields so far take 44 bytes, so 84 more fill the header to the 128 after which ReadSprite
  // expects the first frame.
  file.Zeros(84);
  file.Append(body.bytes);
  return file.bytes;
}
