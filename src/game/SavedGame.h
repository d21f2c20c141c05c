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

// The largest counter a saved game may hold, far beyond any game, so that counting on from
// it can never overflow.
inline constexpr std::int32_t MaxSavedMoveCount = 999'999'999;

// The text: a header line, "obverso-game 2", then lower-case hexadecimal digits alone: three
// for the number of undo steps, three for the redo steps, then the game's snapshot and those
// of the steps (undo steps oldest first, then redo steps, the next to redo last), 68 digits
// each: the size (one digit), the board and the start board (25 digits each, packed as a
// board code packs its tokens, the bits past the last token 0), the counter (8), the mode (1:
// 0 for play, 1 for build) and the "max moves" box (8, as a 32-bit two's complement). Fixed
// widths keep the reader small and tell a text cut off anywhere.
std::string WriteSavedGame(const TSavedGame& game);
// Reads what WriteSavedGame wrote; anything else, from another version, cut off, corrupt or
// holding more steps than the history keeps, is nothing.
std::optional<TSavedGame> ReadSavedGame(std::string_view text);

// The length of a saved game with this many steps, the largest read back at most.
constexpr std::size_t SavedGameLength(std::size_t steps) {
    return 15 + 6 + 68 * (1 + steps);
}
inline constexpr std::size_t MaxSavedGameBytes = SavedGameLength(2 * TGameHistory::Limit);
