#include "editor/tile_preview.h"

#include "editor/editor_state.h"
#include "screen/colours.h"
#include "screen/graph.h"

namespace {

constexpr int kTileSide = 20;

platform::IndexedImage Shown;  // what the view got last; empty: nothing yet
bool OpensAtStart = false;

void CopyTile(uint8_t slot, int left, int top, platform::IndexedImage& picture) {
  const Region& r = Slots[slot];
  for (int y = 0; y < kTileSide; ++y) {
    for (int x = 0; x < kTileSide; ++x) {
      const auto colour = GetPixel(static_cast<int16_t>(r.x1 + x), static_cast<int16_t>(r.y1 + y));
      picture.pixels[static_cast<size_t>((top + y) * picture.width + left + x)] = static_cast<uint8_t>(colour);
    }
  }
}

}  // namespace

platform::IndexedImage PreviewPicture() {
  platform::IndexedImage picture;
  picture.width = kPreviewWidth;
  picture.height = kPreviewHeight;
  picture.pixels.assign(static_cast<size_t>(kPreviewWidth * kPreviewHeight), kGrey);
  for (int row = 0; row < kPreviewRepeat; ++row) {
    for (int column = 0; column < kPreviewRepeat; ++column) {
      CopyTile(CurrentSlot, kPreviewRepeatLeft + column * kTileSide, row * kTileSide, picture);
    }
  }
  for (int k = 0; k < kSlotCount; ++k) {
    CopyTile(static_cast<uint8_t>(k + 1), k % kPreviewSheetColumns * kTileSide,
             kPreviewSheetTop + k / kPreviewSheetColumns * kTileSide, picture);
  }
  return picture;
}

void TogglePreview() {
  Shown = platform::IndexedImage();
  if (PictureViewOpen()) {
    ClosePictureView();
  } else {
    OpenPictureView(kPreviewTitle);
    RefreshPreview();
  }
}

void RefreshPreview() {
  if (!PictureViewOpen()) {
    Shown = platform::IndexedImage();
    return;
  }
  platform::IndexedImage picture = PreviewPicture();
  if (picture.pixels == Shown.pixels) return;
  ShowPicture(picture);
  Shown = std::move(picture);
}

void StartPreview() { Shown = platform::IndexedImage(); }

void OpenPreviewAtStart(bool open) { OpensAtStart = open; }
void OpenPreviewAsAsked() {
  if (OpensAtStart && !PictureViewOpen()) TogglePreview();
}
