#pragma once

#include <string>

#include "formats/share_link.h"
#include "inflate/zlib_inflate.h"

// The set a link holds, as the desktop reads it, or why it holds none.
inline bool Decoded(const std::string& link, SharedSet& set, std::string& why) {
  platform::ErrorOr<SharedSet> decoded = DecodeLink(link, ZlibInflate);
  if (!decoded.Ok()) {
    why = decoded.Failure().Why();
    return false;
  }
  set = decoded.ReleaseValue();
  return true;
}
