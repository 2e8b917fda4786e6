#include "formats/share_link.h"

#include <cstring>

#include "formats/tile_pictures.h"
#include "formats/zlib_stream.h"
#include "machine/dos_names.h"

namespace {

constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr size_t kPrefixChars = sizeof kLinkPrefix - 1;

platform::Error Refused(const char* why) { return platform::Error::NotUnderstood(why); }

bool IsLinkName(const std::string& name) { return name.empty() || platform::IsShortName(name); }

std::string Base64Url(const std::vector<uint8_t>& bytes) {
  std::string text;
  uint32_t bits = 0;
  int count = 0;
  for (uint8_t byte : bytes) {
    bits = bits << 8 | byte;
    count += 8;
    while (count >= 6) {
      count -= 6;
      text += kBase64Url[bits >> count & 63];
    }
  }
  if (count > 0) text += kBase64Url[bits << (6 - count) & 63];
  return text;
}

int Base64UrlValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Only the one spelling an encoder gives is taken: no padding, no other
// characters, and the bits after the last whole byte all zero, so a
// changed last character is not passed over.
bool FromBase64Url(const char* text, size_t size, std::vector<uint8_t>& bytes) {
  if (size % 4 == 1) return false;
  bytes.clear();
  uint32_t bits = 0;
  int count = 0;
  for (size_t i = 0; i < size; ++i) {
    const int value = Base64UrlValue(text[i]);
    if (value < 0) return false;
    bits = (bits << 6 | static_cast<uint32_t>(value)) & 0xFFFFFF;
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<uint8_t>(bits >> count));
    }
  }
  return (bits & ((1u << count) - 1)) == 0;
}

}  // namespace

std::vector<uint8_t> LinkBody(const TileImages& images, const std::string& name) {
  std::vector<uint8_t> body;
  body.reserve(kLinkBodyMaxBytes);
  for (const platform::IndexedImage& tile : UnpackTiles(images)) {
    for (size_t i = 0; i < tile.pixels.size(); i += 2) body.push_back(static_cast<uint8_t>(tile.pixels[i] << 4 | tile.pixels[i + 1]));
  }
  if (IsLinkName(name)) body.insert(body.end(), name.begin(), name.end());
  return body;
}

std::string PayloadOfBody(const std::vector<uint8_t>& body) { return kLinkPrefix + Base64Url(Deflate(body)); }

std::string EncodeLinkPayload(const TileImages& images, const std::string& name) {
  return PayloadOfBody(LinkBody(images, name));
}

std::string LinkPayload(const std::string& link) {
  const size_t hash = link.find('#');
  return hash == std::string::npos ? link : link.substr(hash + 1);
}

platform::ErrorOr<std::vector<uint8_t>> LinkDeflated(const std::string& payload) {
  if (payload.size() > kLinkPayloadMaxChars) return Refused(kLinkTooLong);
  if (payload.compare(0, kPrefixChars, kLinkPrefix) != 0) return Refused(kLinkNotOurs);
  std::vector<uint8_t> deflated;
  if (!FromBase64Url(payload.data() + kPrefixChars, payload.size() - kPrefixChars, deflated)) return Refused(kLinkDamaged);
  return deflated;
}

platform::ErrorOr<SharedSet> DecodeLinkBody(const std::vector<uint8_t>& body) {
  if (body.size() < kLinkPixelBytes || body.size() > kLinkBodyMaxBytes) return Refused(kLinkNotASet);
  SharedSet set;
  set.name.assign(body.begin() + kLinkPixelBytes, body.end());
  if (!IsLinkName(set.name)) return Refused(kLinkNotASet);
  TilePictures tiles;
  const uint8_t* pair = body.data();
  for (platform::IndexedImage& tile : tiles) {
    tile.width = kTileSide;
    tile.height = kTileSide;
    for (size_t i = 0; i < kLinkTileBytes; ++i, ++pair) {
      tile.pixels.push_back(static_cast<uint8_t>(*pair >> 4));
      tile.pixels.push_back(static_cast<uint8_t>(*pair & 15));
    }
  }
  set.images = PackTiles(tiles);
  return set;
}

platform::ErrorOr<SharedSet> DecodeLink(const std::string& link, LinkInflate inflate) {
  const std::vector<uint8_t> deflated = TRY(LinkDeflated(LinkPayload(link)));
  std::vector<uint8_t> body;
  switch (inflate(deflated, kLinkBodyMaxBytes, body)) {
    case Inflated::kBody: break;
    case Inflated::kDamaged: return Refused(kLinkDamaged);
    case Inflated::kTooLarge: return Refused(kLinkNotASet);
  }
  return DecodeLinkBody(body);
}
