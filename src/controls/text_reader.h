#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A text file read the way the DOS runtime reads one: decimal integers,
// single characters and skips to the next line. A line ends with a carriage
// return, and a line feed right after it belongs to that line end. Once
// something has gone wrong (the file could not be opened, a number was not
// valid) every number reads as 0 and every character as end of file.
class TextReader {
 public:
  static constexpr uint8_t kEndOfFile = 26;

  // Reads nothing: the failed open.
  TextReader() = default;
  // Reads the file and closes it when done; nullptr is the failed open.
  explicit TextReader(std::FILE* file);
  // Reads bytes held in memory.
  TextReader(const uint8_t* data, std::size_t size);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Blanks before the number are skipped within the line; a sign and
  // digits must follow and end at a blank, a line end or the end of the
  // file. Anything else is not a number and fails the reader.
  int16_t ReadInteger();
  // The next character as it stands, line end characters included.
  uint8_t ReadChar();
  // Moves past the next line end, or to the end of the file.
  void SkipLine();

 private:
  int Peek();
  int Next();

  std::FILE* file_ = nullptr;
  const uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t position_ = 0;
  bool failed_ = true;
};
