// The size of the board in play, shared by the game and the solver.
#pragma once

#include <cstdint>

// Tokens per side of the board in play, 2 to 10. The game sets it before it creates the
// boards; the solver takes the size from it alone.
extern std::int32_t BoardSize;
