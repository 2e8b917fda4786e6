/*
 * Tests ImageMatches, which compares a screen with a reference picture under tests/ and, on
 * failure, writes the screen below a given output root. A temporary folder serves as that root, so
 * the tests can check both what was written there and that the source tree did not change. The
 * output keeps the reference's relative path, with -ACTUAL added before the extension.
 */
#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "png/png_io.h"
#include "support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

platform::IndexedImage Read(const std::string& path) {
  platform::ErrorOr<platform::IndexedImage> image = platform::ReadPng(path);
  // A function that returns a value cannot use ASSERT_TRUE, so a failure is recorded here and an
  // empty image goes back to the caller.
  EXPECT_TRUE(image.Ok()) << image.Failure().Why();
  return image.Ok() ? image.ReleaseValue() : platform::IndexedImage{};
}

// A failed comparison writes the screen into the build and leaves the
// source tree as it was, whether the reference is missing or differs.
TEST(GoldenScreen, AMissingReferenceIsWrittenIntoTheBuildOnly) {
  const TempDrive golden;
  const std::string reference = "png_data/expected/never_committed.png";
  // Any committed picture would do as the screen, since there is nothing to compare it with.
  platform::IndexedImage screen = Read(SourcePath("tests/machine_data/expected/character_sheet.png"));

  const ::testing::AssertionResult result = ImageMatches(screen, reference, golden.root);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("no reference"), std::string::npos) << result.message();
  // The check is for the whole folder, so it also fails if someone adds a tests/png_data folder to
  // the source tree.
  EXPECT_FALSE(fs::exists(SourcePath("tests/png_data"))) << "nothing is written into the source tree";
  EXPECT_EQ(Read(golden.root + "/png_data/expected/never_committed-ACTUAL.png").pixels, screen.pixels);
}

TEST(GoldenScreen, ADifferingScreenIsWrittenIntoTheBuildAndNamesItsFirstPixel) {
  const TempDrive golden;
  const std::string reference = "machine_data/expected/character_sheet.png";
  const platform::IndexedImage committed = Read(SourcePath("tests/" + reference));
  platform::IndexedImage screen = committed;
  // Column 7 of row 3, which the message must give as (7, 3), x first.
  const size_t at = 3 * static_cast<size_t>(screen.width) + 7;
  // Adding 1 modulo 16 changes the pixel whatever it was, 15 becoming 0, and keeps it an index
  // that can be written as PNG.
  screen.pixels[at] = static_cast<uint8_t>((screen.pixels[at] + 1) % 16);

  const ::testing::AssertionResult result = ImageMatches(screen, reference, golden.root);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("1 pixels differ"), std::string::npos) << result.message();
  EXPECT_NE(std::string(result.message()).find("at (7, 3)"), std::string::npos) << result.message();
  EXPECT_FALSE(fs::exists(SourcePath("tests/machine_data/expected/character_sheet-ACTUAL.png")));
  EXPECT_EQ(Read(SourcePath("tests/" + reference)).pixels, committed.pixels) << "the reference stays";
  EXPECT_EQ(Read(golden.root + "/machine_data/expected/character_sheet-ACTUAL.png").pixels, screen.pixels);
}

}  // namespace
