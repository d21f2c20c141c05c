// A game in progress as text, to keep it over a reload of the page: the game and its steps.
#pragma once

#include "GameHistory.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct TSavedGame {
    TGameSnapshot Now;
    TGameSnapshots Undoable; // the oldest first
    TGameSnapshots Redoable; // the next to redo last

    friend bool operator==(const TSavedGame&, const TSavedGame&) = default;
};

// The largest saved game read back: a full history fits in well under half of it.
inline constexpr std::size_t MaxSavedGameBytes = 512 * 1024;
// The largest counter a saved game may hold, far beyond any game, so that counting on from
// it can never overflow.
inline constexpr std::int32_t MaxSavedMoveCount = 999'999'999;

// One line for the header, then one for the game and one for each step:
//   obverso-game 1
//   now 4-8000 4-8000 0 play 4
//   undo ...          (oldest first)
//   redo ...          (the next to redo last)
//   end
// The last line tells a whole text from one cut off after any of its lines. Each snapshot: the
// board's code, the start board's code, the counter, "play" or "build", and the "max moves" box.
std::string WriteSavedGame(const TSavedGame& game);
// Reads what WriteSavedGame wrote; anything else, from another version, truncated, corrupt or
// too large, is nothing.
std::optional<TSavedGame> ReadSavedGame(std::string_view text);
