#include "mouse/region.h"

#include <new>

#include "mouse/mouse_state.h"
#include "runtime/runtime.h"
#include "screen/graph.h"

uint8_t ControlBackground = 0;

void Region::Init(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  x1 = left;
  y1 = top;
  x2 = right;
  y2 = bottom;
}

void Region::Fill() const {
  SetFillStyle(kSolidFill, ControlBackground);
  Bar(x1, y1, x2, y2);
}

void Region::Outline(uint8_t colour) const {
  SetColor(colour);
  Rectangle(x1, y1, x2, y2);
}

bool Region::Contains() const { return MouseInRect(x1, y1, x2, y2); }

bool Region::Hit(uint8_t code) const {
  switch (code) {
    case 1: return Contains() && MouseState.Left == 1;
    case 2: return Contains() && MouseState.Right == 1;
    case 3: return Contains() && MouseState.Left == 1 && MouseState.Right == 1;
    default: return false;
  }
}

void RegionList::Push(const Region& region, RegionNode*& head) {
  void* block = GetMem(sizeof(RegionNode));
  auto* node = new (block) RegionNode;
  node->region.Init(region.x1, region.y1, region.x2, region.y2);
  node->next = head;
  head = node;
}

bool RegionList::FindHit(RegionNode* first, RegionNode*& node) {
  for (RegionNode* current = first; current != nullptr; current = current->next) {
    if (current->region.Contains()) {
      node = current;
      return true;
    }
  }
  return false;
}
