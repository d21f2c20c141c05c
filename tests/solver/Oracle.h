// A brute-force solver to check the real one: every top-row press chased down.
#pragma once

#include "Board.h"

#include <vector>

// A brute-force solver kept apart from the real one to check it: every set of presses of the
// top row is tried and chased down row by row, pressing below each token still black.
struct TOracleAnswer {
    bool Solvable = false;
    // The fewest presses of any solution; 0 when there is none.
    int Fewest = 0;
    // Among the solutions with the fewest presses, the one the game must return: the least
    // candidate number, whose digit i is the bottom-row press of the free column that has
    // exactly i free columns to its right. In reading order.
    std::vector<TBoardMove> Preferred;
};

// The columns of the bottom row that the game's elimination leaves free, right-most first.
// They depend on the size alone.
std::vector<int> FreeColumns(int size);

TOracleAnswer OracleSolve(const TBoard& board);
