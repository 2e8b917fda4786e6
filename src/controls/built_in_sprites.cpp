#include "controls/built_in_sprites.h"

const BuiltInFile* FindBuiltInSprite(const std::string& name) {
  for (std::size_t i = 0; i < kBuiltInSpriteCount; ++i) {
    if (name == kBuiltInSprites[i].name) return &kBuiltInSprites[i];
  }
  return nullptr;
}
