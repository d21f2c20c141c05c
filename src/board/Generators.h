// The two board generators: a random scramble and a board of at most K distinct moves.
#pragma once

#include "Board.h"
#include "RandomSource.h"

#include <cstdint>

// A thorough scramble: 900 to 908 moves at random cells, repeats allowed.
void RandomScramble(TBoard& board, TRandomSource& random = ProgramRandom());

// A board that can be cleared in at most Requested moves: up to Requested distinct random
// cells, each pressed once. Returns the number of cells pressed, 0..min(Requested, Size*Size).
std::int32_t LimitedScramble(TBoard& board, std::int32_t requested,
                             TRandomSource& random = ProgramRandom());
