#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// A text with a maximum length, as the program stores its names and
// captions: storing a longer text keeps its first Max characters. The
// characters stand in the object itself, so a text built in a heap block
// owns nothing beyond it and may be dropped with the block.
template <std::size_t Max>
class CountedText {
  static_assert(Max <= 255, "the length is counted in one byte");

 public:
  static constexpr std::size_t kMax = Max;

  CountedText() = default;
  CountedText(const std::string& text) { Append(text); }         // NOLINT: implicit by design
  CountedText(const char* text) : CountedText(std::string(text)) {}  // NOLINT

  std::string str() const { return std::string(chars_, length_); }
  operator std::string() const { return str(); }  // NOLINT
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  char operator[](std::size_t i) const { return i < length_ ? chars_[i] : '\0'; }

  // Appends as much of text as still fits.
  CountedText& operator+=(const std::string& text) {
    Append(text);
    return *this;
  }
  bool operator==(const CountedText& other) const {
    return length_ == other.length_ && std::equal(chars_, chars_ + length_, other.chars_);
  }
  bool operator!=(const CountedText& other) const { return !(*this == other); }

 private:
  void Append(const std::string& text) {
    const std::size_t n = std::min(text.size(), Max - length_);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), chars_ + length_);
    length_ = static_cast<uint8_t>(length_ + n);
  }

  uint8_t length_ = 0;
  char chars_[Max] = {};
};

using Text = CountedText<255>;
