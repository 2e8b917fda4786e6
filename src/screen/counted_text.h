#pragma once

#include <cstddef>
#include <string>

// A text with a maximum length, as the program stores its names and
// captions: storing a longer text keeps its first Max characters.
template <std::size_t Max>
class CountedText {
 public:
  static constexpr std::size_t kMax = Max;

  CountedText() = default;
  CountedText(const std::string& text) : text_(text.substr(0, Max)) {}  // NOLINT: implicit by design
  CountedText(const char* text) : CountedText(std::string(text)) {}     // NOLINT

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  char operator[](std::size_t i) const { return text_[i]; }

  // Appends as much of text as still fits.
  CountedText& operator+=(const std::string& text) {
    text_ += text.substr(0, Max - text_.size());
    return *this;
  }
  bool operator==(const CountedText& other) const { return text_ == other.text_; }
  bool operator!=(const CountedText& other) const { return text_ != other.text_; }

 private:
  std::string text_;
};

using Text = CountedText<255>;
