#include "controls/text_reader.h"

namespace {

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == kLineFeed; }
bool EndsNumber(int c) { return c == EOF || IsBlank(c) || c == kCarriageReturn; }

}  // namespace

TextReader::TextReader(std::FILE* file) : file_(file), failed_(file == nullptr) {}

TextReader::TextReader(const uint8_t* data, std::size_t size) : data_(data), size_(size), failed_(false) {}

TextReader::~TextReader() {
  if (file_ != nullptr) std::fclose(file_);
}

int TextReader::Peek() {
  if (failed_) return EOF;
  if (file_ == nullptr) return position_ < size_ ? data_[position_] : EOF;
  const int c = std::fgetc(file_);
  if (c != EOF) std::ungetc(c, file_);
  return c;
}

int TextReader::Next() {
  if (failed_) return EOF;
  if (file_ == nullptr) return position_ < size_ ? data_[position_++] : EOF;
  return std::fgetc(file_);
}

int16_t TextReader::ReadInteger() {
  while (IsBlank(Peek())) Next();
  bool negative = false;
  if (Peek() == '+' || Peek() == '-') negative = Next() == '-';
  int32_t value = 0;
  int digits = 0;
  while (Peek() >= '0' && Peek() <= '9') {
    value = value * 10 + (Next() - '0');
    ++digits;
    if (value > 32768) break;
  }
  if (negative) value = -value;
  if (digits == 0 || value > INT16_MAX || value < INT16_MIN || !EndsNumber(Peek())) {
    failed_ = true;
    return 0;
  }
  return static_cast<int16_t>(value);
}

uint8_t TextReader::ReadChar() {
  const int c = Next();
  return c == EOF ? kEndOfFile : static_cast<uint8_t>(c);
}

void TextReader::SkipLine() {
  int c = Next();
  while (c != EOF && c != kCarriageReturn) c = Next();
  if (c == kCarriageReturn && Peek() == kLineFeed) Next();
}
