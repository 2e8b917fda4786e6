#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The seven sprite files of the editor, built into the program so that it
// has its icons wherever it is started.
struct BuiltInFile {
  const char* name;
  const uint8_t* data;
  std::size_t size;
};

// The built-in file of exactly that name, or nullptr.
const BuiltInFile* FindBuiltInSprite(const std::string& name);

// Written by the build from assets/*.SPR.
extern const BuiltInFile kBuiltInSprites[];
extern const std::size_t kBuiltInSpriteCount;
