#pragma once

#include "machine/indexed_image.h"

// The tiles as they tile, in a view of their own beside the screen: the
// current tile three by three, and under it the twelve tiles side by side
// as the grid sheet of four by three, with no gaps. The view follows every
// change to the tiles; the user may close it at any time.

constexpr int kPreviewRepeat = 3;
constexpr int kPreviewSheetColumns = 4;
constexpr int kPreviewSheetRows = 3;
constexpr int kPreviewWidth = kPreviewSheetColumns * 20;
constexpr int kPreviewHeight = kPreviewRepeat * 20 + kPreviewSheetRows * 20;
// The tiled view is narrower than the sheet under it, and stands in the
// middle on the editor's grey.
constexpr int kPreviewRepeatLeft = (kPreviewWidth - kPreviewRepeat * 20) / 2;
constexpr int kPreviewSheetTop = kPreviewRepeat * 20;
constexpr char kPreviewTitle[] = "Kalder - preview";

// The picture of the view as the slots on the screen show the tiles now.
platform::IndexedImage PreviewPicture();
// Opens the view, or closes it when it is open.
void TogglePreview();
// Hands the view a new picture when the tiles changed since it last got
// one, or the view was opened since. Every loop of the editor calls it at
// the end of each pass, after the pass's change and before the next read
// of the mouse, which may wait for the user.
void RefreshPreview();
// Start-up: nothing shown yet.
void StartPreview();
// Whether the editor opens the view as it starts: a setting of the run,
// kept across StartPreview; OpenPreviewAsAsked acts on it.
void OpenPreviewAtStart(bool open);
void OpenPreviewAsAsked();
