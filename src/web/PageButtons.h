// The page's buttons, and the window's undo and redo: each a command of the game.
#pragma once

#include "Game.h"

#include <cstdint>

// What a click on one of the markup's buttons runs, and what the window's keys and context
// menu run for undo and redo: a command of the game, which the form runs as a handler. A
// command may handle messages, sleep or show the message box, so the form runs it outside
// the handling of the event that asked for it.
class TPageButtons {
public:
    using TCommand = void (TGame::*)(TGame::TSender);

    // The command of one queued event (the event's type, then its numbers): a click on a
    // button, undo or redo; null for a control that runs none.
    static TCommand Command(const std::int32_t* event);
};
