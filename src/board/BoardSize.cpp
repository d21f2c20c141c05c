#include "BoardSize.h"

std::int32_t BoardSize = 4;
