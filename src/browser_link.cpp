// The set as a link on the page: the link of the set in the editor, made
// here in the editor's own program at the end of every change, and the set
// of the link the page was opened with, inflated by the browser.
#include "browser_link.h"

#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "editor/editor_state.h"
#include "formats/share_link.h"
#include "machine/machine.h"
#include "program/program.h"

namespace {

// Inflates the raw deflate stream into body, at most most bytes of it: the
// number of bytes, -1 for a damaged or cut stream, -2 for one that goes
// on past most, whose reading stops there.
EM_ASYNC_JS(int, JsInflateRaw, (const uint8_t* deflated, int size, uint8_t* body, int most), {
  const stream = new Blob([HEAPU8.slice(deflated, deflated + size)]).stream()
    .pipeThrough(new DecompressionStream('deflate-raw'));
  const reader = stream.getReader();
  let made = 0;
  try {
    for (;;) {
      const {done, value} = await reader.read();
      if (done) return made;
      if (made + value.length > most) {
        reader.cancel().catch(() => {});
        return -2;
      }
      HEAPU8.set(value, body + made);
      made += value.length;
    }
  } catch (error) {
    return -1;
  }
});

EM_JS(void, JsLinkOpened, (const char* why, const char* name, const char* payload), {
  if (Module.onLink) Module.onLink(UTF8ToString(why), UTF8ToString(name), UTF8ToString(payload));
});

Inflated BrowserInflate(const std::vector<uint8_t>& deflated, size_t maxBytes, std::vector<uint8_t>& body) {
  body.assign(maxBytes, 0);
  const int made = JsInflateRaw(deflated.data(), static_cast<int>(deflated.size()), body.data(), static_cast<int>(maxBytes));
  if (made == -2) return Inflated::kTooLarge;
  if (made < 0) return Inflated::kDamaged;
  body.resize(static_cast<size_t>(made));
  return Inflated::kBody;
}

std::string Payload;

}  // namespace

int RunProgramWithPageLink(const std::string& payload) {
  const platform::ErrorOr<SharedSet> set = DecodeLink(payload, BrowserInflate);
  if (!set.Ok()) {
    JsLinkOpened(set.Failure().Why().c_str(), "", "");
    return RunProgramRefusing(set.Failure().Why());
  }
  // The set opens under "NO_NAME" when the link names none, and its link
  // on the page says so.
  SharedSet opened = set.Value();
  if (opened.name.empty()) opened.name = "NO_NAME";
  JsLinkOpened("", opened.name.c_str(), EncodeLinkPayload(opened.images, opened.name).c_str());
  return RunProgramWithSet(opened);
}

extern "C" {

// The payload of the set in the editor, its tiles and its name; empty
// while no editor runs.
EMSCRIPTEN_KEEPALIVE const char* kalder_link_payload() {
  Payload.clear();
  if (platform::MachineInUse() == nullptr) return Payload.c_str();
  const TileSetImage slots = SlotsNow();
  TileImages images;
  for (size_t i = 0; i < images.size(); ++i) {
    std::copy(slots.begin() + static_cast<std::ptrdiff_t>(i * kTileImageBytes),
              slots.begin() + static_cast<std::ptrdiff_t>((i + 1) * kTileImageBytes), images[i].begin());
  }
  const std::string path = CurrentFileName.str();
  Payload = EncodeLinkPayload(images, path.substr(path.find_last_of("\\:") + 1));
  return Payload.c_str();
}

}  // extern "C"
