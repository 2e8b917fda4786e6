#pragma once

#include <cstdint>

// Changes of the current tile's whole picture, each one step of the
// history. The grid and the slot are repainted cell by cell, as Clear does.

// By dx columns and dy rows (each -1, 0 or 1): what leaves one edge comes
// in at the other, so a seam can be painted in the middle of the grid and
// shifted back.
void ShiftTileWrapped(int8_t dx, int8_t dy);
void MirrorTileLeftRight();
void MirrorTileTopBottom();
void TurnTileClockwise();
void TurnTileAnticlockwise();
