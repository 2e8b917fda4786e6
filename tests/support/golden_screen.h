#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/graphics.h"
#include "png/png_io.h"
#include "support/source_tree.h"

// Compares a whole screen with a reference picture under tests/, e.g.
// "screen_data/expected/panel.png". The tests never write into the source
// tree: when the reference is missing or differs, the screen is written as
// name-ACTUAL.png at the same place under the build's golden folder, and
// make refresh-golden copies such pictures over their references once a
// person has looked at them. The tests of this comparison give a folder of
// their own, whose pictures no refresh takes.

// Writes the screen for a failed comparison; says where, for the message.
inline std::string WrittenScreen(const std::string& reference, const platform::IndexedImage& screen,
                                 const std::string& goldenDir) {
  const std::string actual = goldenDir + "/" + reference.substr(0, reference.size() - 4) + "-ACTUAL.png";
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(actual).parent_path(), ignored);
  if (!platform::WritePng(actual, screen)) return "could not write " + actual;
  return "wrote " + actual;
}

inline ::testing::AssertionResult ImageMatches(const platform::IndexedImage& screen, const std::string& reference,
                                               const std::string& goldenDir = KALDER_GOLDEN_DIR) {
  const std::string path = SourcePath("tests/" + reference);

  if (!std::filesystem::exists(path)) {
    return ::testing::AssertionFailure() << "no reference " << path << " yet; "
                                         << WrittenScreen(reference, screen, goldenDir);
  }
  const platform::ErrorOr<platform::IndexedImage> read = platform::ReadPng(path);
  if (!read.Ok()) return ::testing::AssertionFailure() << read.Failure().Why();
  const platform::IndexedImage& expected = read.Value();
  if (expected.width == screen.width && expected.height == screen.height && expected.pixels == screen.pixels) {
    return ::testing::AssertionSuccess();
  }
  const std::string actual = WrittenScreen(reference, screen, goldenDir);
  if (expected.width != screen.width || expected.height != screen.height) {
    return ::testing::AssertionFailure() << path << " is " << expected.width << " x " << expected.height
                                         << ", not a whole screen; " << actual;
  }
  size_t differing = 0;
  size_t first = 0;
  for (size_t i = screen.pixels.size(); i-- > 0;) {
    if (screen.pixels[i] != expected.pixels[i]) {
      ++differing;
      first = i;
    }
  }
  const auto width = static_cast<size_t>(screen.width);
  return ::testing::AssertionFailure() << differing << " pixels differ from " << path << ", the first at ("
                                       << first % width << ", " << first / width << "): "
                                       << int(screen.pixels[first]) << " instead of " << int(expected.pixels[first])
                                       << "; " << actual;
}

inline ::testing::AssertionResult ScreenMatches(const platform::Graphics& graphics, const std::string& reference) {
  platform::IndexedImage screen;
  screen.width = platform::kScreenWidth;
  screen.height = platform::kScreenHeight;
  screen.pixels.assign(graphics.Pixels(), graphics.Pixels() + screen.width * screen.height);
  return ImageMatches(screen, reference);
}
