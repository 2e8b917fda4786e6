#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "formats/share_link.h"
#include "formats/tile_pictures.h"
#include "machine/error_or.h"

// The set as an Aseprite file, which Aseprite and LibreSprite open: a 20 x
// 20 sprite in indexed colour, the 16 colours its palette in colour-number
// order, one layer, one frame a tile in slot order. With transparent, the
// empty colour is the transparent index of an ordinary layer; without, the
// layer is a background, whose every pixel shows.
std::vector<uint8_t> MakeAsepriteFile(const TilePictures& tiles, bool transparent);

// Whether bytes begin as an Aseprite file does (the magic number of its
// header), whatever its name.
bool LooksLikeAsepriteFile(const std::vector<uint8_t>& bytes);

// The cels of an Aseprite file are zlib streams; whoever reads one gives
// the way to inflate them, which must refuse a stream that would grow past
// the size given (the size a cel says it holds).
using Inflate = std::function<platform::ErrorOr<std::vector<uint8_t>>(const std::vector<uint8_t>& stream, size_t size)>;
// What an inflate made of a cel's stream, judged against the size the cel
// claims, so every platform's inflate refuses a cel in the same words: the
// pixels, or why not.
platform::ErrorOr<std::vector<uint8_t>> CelPixels(Inflated outcome, std::vector<uint8_t> body, size_t size);

// The twelve tiles of an Aseprite file of twelve 20 x 20 frames on one
// layer, in indexed colour or RGBA, every pixel one of the 16 colours or
// fully transparent (white, the empty colour); anything else is refused,
// saying what does not fit (the first such pixel by frame and place).
platform::ErrorOr<TilePictures> ReadAsepriteFile(const std::vector<uint8_t>& bytes, const Inflate& inflate);
