// Links from any text: the decoder either refuses it with one of its
// messages, each fitting the error box, or gives a set whose name is a
// DOS name (or none) and that comes back the same through a link of its
// own and through its tile file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/share_link.h"
#include "inflate/zlib_inflate.h"
#include "machine/dos_names.h"

namespace {

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "link_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string link(reinterpret_cast<const char*>(data), size);
  const platform::ErrorOr<SharedSet> decoded = DecodeLink(link, ZlibInflate);
  if (!decoded.Ok()) {
    const std::string& why = decoded.Failure().Why();
    const std::string messages[] = {kLinkNotOurs, kLinkTooLong, kLinkDamaged, kLinkNotASet};
    bool known = false;
    for (const std::string& message : messages) known = known || why == message;
    // The error box spans x 400 to 440 + 8 per character.
    Require(known && 440 + 8 * why.size() <= 639, "refused without one of the messages");
    return 0;
  }
  const SharedSet& set = decoded.Value();
  Require(set.name.empty() || platform::IsShortName(set.name), "a name that is no DOS name");
  const platform::ErrorOr<SharedSet> again = DecodeLink(EncodeLinkPayload(set.images, set.name), ZlibInflate);
  Require(again.Ok(), "its own link is refused");
  Require(again.Value().images == set.images && again.Value().name == set.name, "the set changes through its own link");
  const platform::ErrorOr<TileFile> file = DecodeTileFile(EncodeTileFile(set.images));
  Require(file.Ok(), "its tile file fails the check");
  Require(file.Value().images == set.images, "the set changes through its tile file");
  return 0;
}
