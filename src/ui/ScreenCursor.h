// The program-wide cursor, set rather than stacked.
#pragma once

#include "GameView.h"

// The cursor over every window of the program, as a setting rather than Qt's stack of
// override cursors: however often the hourglass was asked for, crDefault takes it away.
void SetScreenCursor(TCursor cursor);
