#include "editor/tile_slots.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "program/program.h"
#include "support/editor_screen.h"
#include "support/fresh_machine.h"
#include "support/temp_drive.h"

namespace {

using platform::Button;

// Both marks beside slot k as MarkSprite draws them, or, when erased, their
// boxes all panel grey.
void ExpectMarks(FreshMachine& m, int k, bool shown) {
  const Region& slot = Slots[k];
  const int w = MarkSprite.lastColumn;
  for (int i = 0; i <= MarkSprite.lastRow; ++i) {
    for (int j = 0; j <= w; ++j) {
      const uint8_t cell = MarkSprite.cells[i][j];
      const uint8_t expected = (!shown || cell == Sprite::kTransparent) ? 7 : cell;
      const int16_t y = static_cast<int16_t>(slot.y1 + 2 + i);
      ASSERT_EQ(m.Pixel(slot.x1 - w - 4 + j, y), expected) << "left mark of slot " << k << " at " << i << "," << j;
      ASSERT_EQ(m.Pixel(slot.x2 + 4 + w - j, y), expected) << "right mark of slot " << k << " at " << i << "," << j;
    }
  }
}

TEST(SlotPanel, TwelveWhiteSlotsInTwoColumnsAndSlotOneMarked) {
  FreshMachine m;
  TempDrive dir;
  MarkSprite.Load("MARK.SPR");
  CurrentSlot = 7;
  DrawSlotPanel(kSlotsLeft, kSlotsTop);
  EXPECT_EQ(CurrentSlot, 1);
  // Slot k's corner, from slot 1's: columns 45 pixels apart, rows 24.
  struct Corner {
    int k;
    int16_t dx, dy;
  };
  for (const Corner& c : {Corner{1, 0, 0}, Corner{2, 0, 24}, Corner{6, 0, 120}, Corner{7, 45, 0}, Corner{12, 45, 120}}) {
    EXPECT_EQ(Slots[c.k].x1, kSlotsLeft + c.dx) << c.k;
    EXPECT_EQ(Slots[c.k].y1, kSlotsTop + c.dy) << c.k;
    EXPECT_EQ(Slots[c.k].x2, kSlotsLeft + c.dx + 19) << c.k;
    EXPECT_EQ(Slots[c.k].y2, kSlotsTop + c.dy + 19) << c.k;
    EXPECT_EQ(SlotLeft(static_cast<uint8_t>(c.k)), Slots[c.k].x1) << c.k;
    EXPECT_EQ(SlotTop(static_cast<uint8_t>(c.k)), Slots[c.k].y1) << c.k;
  }
  for (int k = 1; k <= kSlotCount; ++k) {
    for (int16_t y = Slots[k].y1; y <= Slots[k].y2; ++y) {
      for (int16_t x = Slots[k].x1; x <= Slots[k].x2; ++x) ASSERT_EQ(m.Pixel(x, y), 15) << "slot " << k;
    }
  }
  EXPECT_EQ(m.Pixel(kSlotsLeft + 10, kSlotsTop + 20), 7) << "grey gap between rows";
  ExpectMarks(m, 1, true);
}

TEST(SlotPanel, MarksKeepThreeGreyColumnsFromTheSlotForAnyWidth) {
  for (int width : {1, 12, 22}) {
    SCOPED_TRACE(width);
    FreshMachine m;
    TempDrive dir;
    const std::string line = std::string(static_cast<size_t>(width), 'A') + "\r\n";
    dir.MakeFile("MARK.SPR", std::to_string(width - 1) + "\r\n2\r\n" + line + line + line);
    MarkSprite.Load("MARK.SPR");
    DrawSlotPanel(kSlotsLeft, kSlotsTop);
    // Slot 1 spans x1..x2; its marks sit on rows y..y + 2.
    const int16_t x1 = SlotLeft(1), x2 = x1 + 19, y = SlotTop(1) + 2;
    EXPECT_EQ(m.Pixel(x1 - 4, y), 0) << "left mark ends at x1 - 4";
    EXPECT_EQ(m.Pixel(x1 - width - 3, y), 0) << "left mark starts W + 4 left of the slot";
    if (width < 22) {
      EXPECT_EQ(m.Pixel(x1 - width - 4, y), 7);
    }
    EXPECT_EQ(m.Pixel(x1 - 3, y), 7);
    EXPECT_EQ(m.Pixel(x1 - 1, y), 7);
    EXPECT_EQ(m.Pixel(x2 + 1, y), 7);
    EXPECT_EQ(m.Pixel(x2 + 3, y), 7);
    EXPECT_EQ(m.Pixel(x2 + 4, y), 0) << "right mark starts at x2 + 4";
    EXPECT_EQ(m.Pixel(x2 + 4 + width - 1, y + 2), 0);
    EXPECT_EQ(m.Pixel(x2 + 4 + width, y), width == 22 ? 15 : 7) << "the widest mark ends just left of slot 7";
    EXPECT_EQ(m.Pixel(x1 - 4, y - 1), 7) << "marks start 2 below the slot's top";
  }
}

TEST(SlotScenario, ALeftClickSelectsASlotOnce) {
  FreshMachine m(false);
  auto& host = m.host;
  uint64_t generation = 0;
  host.Wait(5).Check([&] {
    m.graphics.SetPixel(SlotLeft(8), SlotTop(8), 1);  // tile 8: blue top left, green bottom right
    m.graphics.SetPixel(SlotLeft(8) + 19, SlotTop(8) + 19, 2);
  });
  host.Click(SlotX(3), SlotY(3)).Wait(5).Check([&] {
    EXPECT_EQ(CurrentSlot, 3);
    ExpectMarks(m, 1, false);
    ExpectMarks(m, 3, true);
  });
  host.Click(SlotX(8), SlotY(8)).Wait(5).Check([&] {
    EXPECT_EQ(CurrentSlot, 8);
    ExpectMarks(m, 3, false);
    ExpectMarks(m, 8, true);  // the left one in the gap between the columns
    EXPECT_EQ(GridCells[0][0].colour, 1);
    EXPECT_EQ(GridCells[19][19].colour, 2);
    EXPECT_EQ(GridCells[0][1].colour, 15);
    ExpectGridMatchesSlot();
    generation = m.graphics.Generation();
  });
  // Again on the current slot, and held: nothing is drawn.
  host.Click(SlotX(8), SlotY(8), Button::Left, 200).Wait(5).Check([&] {
    EXPECT_EQ(m.graphics.Generation(), generation);
  });
  host.Close();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(host.ScriptDone());
}

TEST(SlotScenario, ARightClickCopiesTheCurrentTileOncePerClick) {
  FreshMachine m(false);
  auto& host = m.host;
  const auto tile = [&](int k, int i, int j) { return m.Pixel(Slots[k].x1 + j, Slots[k].y1 + i); };
  uint32_t heapBase = 0;
  uint64_t generation = 0;
  host.Wait(5).Check([&] {
    heapBase = m.machine.heap().Used();
    for (int16_t i = 0; i < 20; ++i) {
      for (int16_t j = 0; j < 20; ++j) {
        m.graphics.SetPixel(SlotLeft(2) + j, SlotTop(2) + i, static_cast<uint8_t>((3 * i + j) % 16));
      }
    }
  });
  host.Click(SlotX(2), SlotY(2)).Wait(5);
  host.Move(SlotX(5), SlotY(5)).Press(Button::Right).Wait(50).Check([&] {
    EXPECT_EQ(tile(5, 0, 1), 15) << "nothing until the button is up";
  });
  host.Release(Button::Right).Wait(5).Check([&] {
    for (int i = 0; i < 20; ++i) {
      for (int j = 0; j < 20; ++j) ASSERT_EQ(tile(5, i, j), (3 * i + j) % 16) << i << "," << j;
    }
    EXPECT_EQ(CurrentSlot, 2);
    ExpectMarks(m, 2, true);
    ExpectMarks(m, 5, false);
    ExpectGridMatchesSlot();
    EXPECT_EQ(m.machine.heap().Used(), heapBase) << "the image buffer is given back";
  });
  host.Click(GridCellX(1), GridCellY(0)).Wait(5).Check([&] {
    EXPECT_EQ(tile(2, 0, 1), 0) << "painted";
    EXPECT_EQ(tile(5, 0, 1), 1) << "the copy stays as it was";
    generation = m.graphics.Generation();
  });
  host.Click(SlotX(2), SlotY(2), Button::Right).Wait(5).Check([&] {
    EXPECT_EQ(m.graphics.Generation(), generation) << "no copy onto the current slot";
  });
  host.Close();
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_TRUE(host.ScriptDone());
}

}  // namespace
