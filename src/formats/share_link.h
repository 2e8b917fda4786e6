#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/error_or.h"
#include "tilefile/tile_file_format.h"

// A set as a link: the page's address, "#", and a payload that holds the
// twelve tiles and the set's name, so a set can be handed on with nothing
// but a link. The payload is "k1." and then, in base64url without
// padding, the raw deflate stream of the set's body: the 4800 colour
// numbers (0..15) of tiles 1 to 12, each tile row by row from the top
// left, two a byte with the left one in the high four bits (2400 bytes),
// then the name (nothing, or a DOS name such as "ROAD.COL") in ASCII.
// A body that is not exactly that is not a set.
//
// Decoding is split where the platforms differ: what comes before the
// inflate and what comes after it are here, the inflate is the platform's
// own (zlib on the desktop, the browser's on the page).

constexpr char kLinkPrefix[] = "k1.";
constexpr size_t kLinkTileBytes = kTileSide * kTileSide / 2;
constexpr size_t kLinkPixelBytes = kTileFileCount * kLinkTileBytes;
constexpr size_t kLinkNameMaxBytes = 12;
// The largest body there is: inflating past it is refused at once.
constexpr size_t kLinkBodyMaxBytes = kLinkPixelBytes + kLinkNameMaxBytes;
// The longest payload taken: a body that does not compress at all, stored
// by any deflate, fits well inside it, so a longer one is refused before
// it is read.
constexpr size_t kLinkPayloadMaxChars = 8192;

struct SharedSet {
  TileImages images{};
  std::string name;
};

// What a link could not be read for, as the error box says it: the Why()
// of a refusal.
constexpr char kLinkNotOurs[] = "Not a Kalder link";
constexpr char kLinkTooLong[] = "Link is too long";
constexpr char kLinkDamaged[] = "Link is damaged";
constexpr char kLinkNotASet[] = "Not a KALDER FILE ....";

// The payload of a set: the tiles and the name, which must be empty or a
// DOS name (any other is left out).
std::string EncodeLinkPayload(const TileImages& images, const std::string& name);
// The two halves of it: the body of a set, and the payload of a body.
std::vector<uint8_t> LinkBody(const TileImages& images, const std::string& name);
std::string PayloadOfBody(const std::vector<uint8_t>& body);

// The payload of a link: what follows its first "#", or the whole text
// when it has none.
std::string LinkPayload(const std::string& link);

// The deflate stream a payload carries; refused for a payload that is too
// long, has another prefix or is no base64url.
platform::ErrorOr<std::vector<uint8_t>> LinkDeflated(const std::string& payload);

// The set an inflated body holds, if it holds one.
platform::ErrorOr<SharedSet> DecodeLinkBody(const std::vector<uint8_t>& body);

// What a platform's raw inflate made of a stream: the body, or a stream
// that is damaged or cut short, or one that would inflate to more than
// the most it was given, where it stopped.
enum class Inflated { kBody, kDamaged, kTooLarge };
using LinkInflate = Inflated (*)(const std::vector<uint8_t>& deflated, size_t maxBytes, std::vector<uint8_t>& body);

// The three steps in one, with the platform's inflate.
platform::ErrorOr<SharedSet> DecodeLink(const std::string& link, LinkInflate inflate);
