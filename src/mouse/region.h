#pragma once

#include <cstdint>

// The grey in which Region::Fill blanks a rectangle; set at start-up.
extern uint8_t ControlBackground;

// A screen rectangle, corners included: the base of every clickable thing.
struct Region {
  int16_t x1 = 0;
  int16_t y1 = 0;
  int16_t x2 = 0;
  int16_t y2 = 0;

  void Init(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void Fill() const;
  void Outline(uint8_t colour) const;
  // Reads the mouse afresh.
  bool Contains() const;
  // The pointer inside and the buttons of code (1 left, 2 right, 3 both)
  // held in that same reading.
  bool Hit(uint8_t code) const;
};

struct RegionNode {
  Region region;
  RegionNode* next = nullptr;
};

// A chain of Region copies on the machine's heap, newest first. The list
// never frees its nodes: its owner releases the heap they came from.
struct RegionList {
  static void Push(const Region& region, RegionNode*& head);
  // Tests every node once, newest first; node is written only on a hit. An
  // empty list (first null) has none.
  [[nodiscard]] static bool FindHit(RegionNode* first, RegionNode*& node);
};
