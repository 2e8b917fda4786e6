#include "tilefile/file_messages.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The error box grows with its message, 8 pixels a character from x 440,
// and must end on the screen; every cause has words of its own.
TEST(FileErrorMessage, EveryCauseHasItsOwnWordsThatFitTheErrorBox) {
  std::set<std::string> seen;
  for (int e = static_cast<int>(platform::FileError::kCannotOpen);
       e <= static_cast<int>(platform::FileError::kCannotWrite); ++e) {
    const std::string message = FileErrorMessage(static_cast<platform::FileError>(e));
    EXPECT_FALSE(message.empty()) << e;
    EXPECT_LE(440 + 8 * static_cast<int>(message.size()), 639) << message;
    EXPECT_TRUE(seen.insert(message).second) << message;
  }
  EXPECT_EQ(FileErrorMessage(platform::FileError::kNone), "");
}

}  // namespace
