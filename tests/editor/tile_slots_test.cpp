#include "editor/tile_slots.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "program.h"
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
  DrawSlotPanel(500, 300);
  EXPECT_EQ(CurrentSlot, 1);
  struct Corner {
    int k;
    int16_t x1, y1;
  };
  for (const Corner& c : {Corner{1, 500, 300}, Corner{2, 500, 324}, Corner{6, 500, 420}, Corner{7, 545, 300},
                          Corner{12, 545, 420}}) {
    EXPECT_EQ(Slots[c.k].x1, c.x1) << c.k;
    EXPECT_EQ(Slots[c.k].y1, c.y1) << c.k;
    EXPECT_EQ(Slots[c.k].x2, c.x1 + 19) << c.k;
    EXPECT_EQ(Slots[c.k].y2, c.y1 + 19) << c.k;
  }
  for (int k = 1; k <= kSlotCount; ++k) {
    for (int16_t y = Slots[k].y1; y <= Slots[k].y2; ++y) {
      for (int16_t x = Slots[k].x1; x <= Slots[k].x2; ++x) ASSERT_EQ(m.Pixel(x, y), 15) << "slot " << k;
    }
  }
  EXPECT_EQ(m.Pixel(510, 320), 7) << "grey gap between rows";
  ExpectMarks(m, 1, true);
}

TEST(SlotPanel, MarksKeepThreeGreyColumnsFromTheSlotForAnyWidth) {
  for (int width : {1, 12, 22}) {
    SCOPED_TRACE(width);
    FreshMachine m;
    TempDrive dir;
    const std::string line = std::string(width, 'A') + "\r\n";
    dir.MakeFile("MARK.SPR", std::to_string(width - 1) + "\r\n2\r\n" + line + line + line);
    MarkSprite.Load("MARK.SPR");
    DrawSlotPanel(500, 300);
    // Slot 1 spans 500..519; its marks sit on y 302..304.
    EXPECT_EQ(m.Pixel(496, 302), 0) << "left mark ends at x1 - 4";
    EXPECT_EQ(m.Pixel(500 - width - 3, 302), 0) << "left mark starts W + 4 left of the slot";
    if (width < 22) {
      EXPECT_EQ(m.Pixel(500 - width - 4, 302), 7);
    }
    EXPECT_EQ(m.Pixel(497, 302), 7);
    EXPECT_EQ(m.Pixel(499, 302), 7);
    EXPECT_EQ(m.Pixel(520, 302), 7);
    EXPECT_EQ(m.Pixel(522, 302), 7);
    EXPECT_EQ(m.Pixel(523, 302), 0) << "right mark starts at x2 + 4";
    EXPECT_EQ(m.Pixel(523 + width - 1, 304), 0);
    EXPECT_EQ(m.Pixel(523 + width, 302), width == 22 ? 15 : 7) << "the widest mark ends just left of slot 7";
    EXPECT_EQ(m.Pixel(496, 301), 7) << "marks start 2 below the slot's top";
  }
}

TEST(SlotScenario, ALeftClickSelectsASlotOnce) {
  FreshMachine m(false);
  auto& host = m.host;
  uint64_t generation = 0;
  host.Wait(5).Check([&] {
    m.graphics.SetPixel(545, 324, 1);  // tile 8: blue top left, green bottom right
    m.graphics.SetPixel(564, 343, 2);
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
    for (int i = 0; i < 20; ++i) {
      for (int j = 0; j < 20; ++j) m.graphics.SetPixel(500 + j, 324 + i, static_cast<uint8_t>((3 * i + j) % 16));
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
