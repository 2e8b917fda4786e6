#include "machine/error_or.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Error;
using platform::ErrorOr;
using platform::FileError;

ErrorOr<int> Parse(const std::string& text) {
  if (text.empty()) return Error::NotUnderstood("nothing to read");
  if (text == "?") return FileError::kCannotRead;
  return static_cast<int>(text.size());
}

ErrorOr<std::string> Twice(const std::string& text) {
  const int n = TRY(Parse(text));
  return std::string(static_cast<size_t>(2 * n), '*');
}

ErrorOr<void> Check(const std::string& text) {
  TRY(Parse(text));
  return {};
}

TEST(ErrorOr, TryGivesTheValueOrHandsTheFailureOnWithItsWords) {
  const ErrorOr<std::string> good = Twice("abc");
  ASSERT_TRUE(good.Ok());
  EXPECT_EQ(good.Value(), "******");

  const ErrorOr<std::string> bad = Twice("");
  ASSERT_FALSE(bad.Ok());
  EXPECT_EQ(bad.Failure().Code(), FileError::kNotUnderstood);
  EXPECT_EQ(bad.Failure().Why(), "nothing to read");

  const ErrorOr<std::string> unread = Twice("?");
  ASSERT_FALSE(unread.Ok());
  EXPECT_EQ(unread.Failure().Code(), FileError::kCannotRead);
  EXPECT_EQ(unread.Failure().Why(), "");
}

TEST(ErrorOr, AResultWithoutAValueIsDoneOrFailed) {
  EXPECT_TRUE(Check("a").Ok());
  EXPECT_EQ(Check("?").Failure().Code(), FileError::kCannotRead);
  EXPECT_TRUE(ErrorOr<void>(FileError::kNone).Ok());
  EXPECT_FALSE(ErrorOr<void>(FileError::kDiskFull).Ok());
}

}  // namespace
