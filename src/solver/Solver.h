// The fewest-moves solver of the board in play.
#pragma once

#include "Board.h"

// Finds a fewest-moves solution of the board.
// Precondition: board.Size == BoardSize. The solver takes the size from BoardSize alone; a
// debug build stops at a board of another size, a release build does not check.
// True: the board's Moves now hold one move per cell to press, in reading order.
// False: no set of moves clears the board; the board and its Moves are as they were.
bool SolveBoard(TBoard& board);
