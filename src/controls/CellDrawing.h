// How one cell of the board is drawn: a green ground and a disc showing the token's side.
#pragma once

#include "Canvas.h"

// Fills Rect green and, for a token ('W' white, 'B' black), draws its disc with the pen the
// grid's painting left: a silver line one pixel wide. Any other side leaves the cell green.
// Draws nothing outside Rect and leaves the pen as it was.
void DrawTokenCell(TCanvas& canvas, const TCellRect& Rect, char side);
