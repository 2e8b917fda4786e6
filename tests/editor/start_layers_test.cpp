#include "program/start_layers.h"

#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "filedialog/dialog_window.h"
#include "filedialog/dir_levels.h"
#include "mouse/mouse_state.h"
#include "mouse/region.h"
#include "screen/save_under.h"
#include "support/fresh_machine.h"

namespace {

// Whatever a run left behind in any layer, a new start begins from the same
// state as the first.
TEST(StartLayers, StartsEveryLayerAfresh) {
  FreshMachine m;
  m.host.Wait(0);
  MouseShow();
  MouseSetXRange(10, 20);
  SaveUnder(10, 10, 50, 50, "");
  ControlBackground = 3;
  CurrentSlot = 5;
  LeftColour = 9;
  RightColour = 2;
  QuitRequested = true;
  CurrentFileName = "A.COL";
  Slots[3].Init(1, 2, 3, 4);
  InitLevels();
  LevelCount = 4;
  CurrentDir = "C:\\TILES";
  Columns[2].level = 3;
  FirstLevel = 2;
  Region area;
  area.Init(1, 1, 5, 5);
  RegionList::Push(area, ColumnRegions);

  m.host.Wait(1);
  StartLayers();

  EXPECT_EQ(MouseState.Shown, 0);
  EXPECT_EQ(MouseState.MinX, 0);
  EXPECT_EQ(MouseState.MaxX, 640) << "twice the centre the driver's reset gives";
  EXPECT_FALSE(m.machine.mouse().Visible());
  EXPECT_EQ(SaveTop, 1);
  EXPECT_EQ(ControlBackground, 7);
  EXPECT_EQ(CurrentSlot, 1);
  EXPECT_EQ(LeftColour, 0);
  EXPECT_EQ(RightColour, 15);
  EXPECT_FALSE(QuitRequested);
  EXPECT_TRUE(CurrentFileName.empty());
  EXPECT_EQ(Slots[3].x2, 0);
  for (DirLevel* level : Levels) EXPECT_EQ(level, nullptr);
  EXPECT_EQ(LevelCount, 0);
  EXPECT_TRUE(CurrentDir.empty());
  EXPECT_EQ(Columns[2].level, 0);
  EXPECT_EQ(FirstLevel, 1);
  EXPECT_EQ(ColumnRegions, nullptr);
}

}  // namespace
