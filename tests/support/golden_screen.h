#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/graphics.h"
#include "png/png_io.h"
#include "support/source_tree.h"

// Compares a whole screen with a reference picture under tests/, e.g.
// "screen_data/expected/panel.png". A missing reference is written and the
// check fails, so a person looks at it before it is committed; on a
// mismatch the screen is written beside it as name-ACTUAL.png.
inline ::testing::AssertionResult ImageMatches(const platform::IndexedImage& screen, const std::string& reference) {
  const std::string path = SourcePath("tests/" + reference);

  if (!std::filesystem::exists(path)) {
    if (!platform::WritePng(path, screen)) return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionFailure() << "no reference yet; wrote " << path;
  }
  platform::IndexedImage expected;
  std::string error;
  if (!platform::ReadPng(path, expected, error)) return ::testing::AssertionFailure() << error;
  if (expected.width == screen.width && expected.height == screen.height && expected.pixels == screen.pixels) {
    return ::testing::AssertionSuccess();
  }
  std::string actual = path.substr(0, path.size() - 4) + "-ACTUAL.png";
  platform::WritePng(actual, screen);
  if (expected.width != screen.width || expected.height != screen.height) {
    return ::testing::AssertionFailure() << path << " is " << expected.width << " x " << expected.height
                                         << ", not a whole screen; wrote " << actual;
  }
  size_t differing = 0;
  size_t first = 0;
  for (size_t i = screen.pixels.size(); i-- > 0;) {
    if (screen.pixels[i] != expected.pixels[i]) {
      ++differing;
      first = i;
    }
  }
  return ::testing::AssertionFailure() << differing << " pixels differ from " << path << ", the first at ("
                                       << first % screen.width << ", " << first / screen.width << "): "
                                       << int(screen.pixels[first]) << " instead of " << int(expected.pixels[first])
                                       << "; wrote " << actual;
}

inline ::testing::AssertionResult ScreenMatches(const platform::Graphics& graphics, const std::string& reference) {
  platform::IndexedImage screen;
  screen.width = platform::kScreenWidth;
  screen.height = platform::kScreenHeight;
  screen.pixels.assign(graphics.Pixels(), graphics.Pixels() + screen.width * screen.height);
  return ImageMatches(screen, reference);
}
