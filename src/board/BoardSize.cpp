// The size of the board in play, shared by the game and the solver.
#include "BoardSize.h"

std::int32_t BoardSize = 4;
