#pragma once

#include <string>
#include <utility>
#include <variant>

#include "machine/file_error.h"

namespace platform {

// Why something failed: the disk's cause, and for what was read but not
// understood, the reader's own words.
class Error {
 public:
  // Implicit, so that a path that fails returns the disk's cause as it is.
  Error(FileError code) : code_(code) {}
  // why in a few words; detail, where a tool has room for more, the whole
  // account.
  static Error NotUnderstood(std::string why, std::string detail = "") {
    return Error(FileError::kNotUnderstood, std::move(why), std::move(detail));
  }

  FileError Code() const { return code_; }
  // Why a file that was read is not understood; empty for every other cause.
  const std::string& Why() const { return why_; }
  // The whole account of it, where one was given; else the same words.
  const std::string& Detail() const { return detail_.empty() ? why_ : detail_; }

 private:
  Error(FileError code, std::string why, std::string detail)
      : code_(code), why_(std::move(why)), detail_(std::move(detail)) {}

  FileError code_;
  std::string why_;
  std::string detail_;
};

// A value, or the reason there is none. It cannot be ignored by accident,
// and TRY hands a failure on to the caller in one step.
template <typename T>
class [[nodiscard]] ErrorOr {
 public:
  ErrorOr(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  ErrorOr(Error error) : state_(std::in_place_index<1>, std::move(error)) {}
  ErrorOr(FileError code) : state_(std::in_place_index<1>, Error(code)) {}

  bool Ok() const { return state_.index() == 0; }
  // The disk's cause; kNone for a value.
  FileError Code() const { return Ok() ? FileError::kNone : Failure().Code(); }
  T& Value() { return std::get<0>(state_); }
  const T& Value() const { return std::get<0>(state_); }
  T ReleaseValue() { return std::move(std::get<0>(state_)); }
  const Error& Failure() const { return std::get<1>(state_); }
  Error ReleaseError() { return std::move(std::get<1>(state_)); }

 private:
  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] ErrorOr<void> {
 public:
  ErrorOr() = default;
  ErrorOr(Error error) : failed_(true), error_(std::move(error)) {}
  ErrorOr(FileError code) : failed_(code != FileError::kNone), error_(code) {}

  bool Ok() const { return !failed_; }
  FileError Code() const { return failed_ ? error_.Code() : FileError::kNone; }
  void ReleaseValue() {}
  const Error& Failure() const { return error_; }
  Error ReleaseError() { return std::move(error_); }

 private:
  bool failed_ = false;
  Error error_ = FileError::kNone;
};

template <typename T>
bool operator==(const ErrorOr<T>& result, FileError code) {
  return result.Code() == code;
}
template <typename T>
bool operator!=(const ErrorOr<T>& result, FileError code) {
  return result.Code() != code;
}

}  // namespace platform

// The value of an ErrorOr expression, or a return of its failure from the
// function around it (whose own result is an ErrorOr of any kind).
#define TRY(expression)                                        \
  ({                                                           \
    auto try_result_ = (expression);                           \
    if (!try_result_.Ok()) return try_result_.ReleaseError();  \
    try_result_.ReleaseValue();                                \
  })
