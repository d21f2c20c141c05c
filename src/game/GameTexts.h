// Every text the game shows: the captions it sets, the move list's lines and its messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace GameTexts {
inline constexpr const char* PlayInstruction = "Click token to flip";
inline constexpr const char* BuildInstruction =
    "Click to flip single tokens\r"
    "Caution - boards created in this manner may be unsovable!\r"
    "Press button again to re-enter play mode";
inline constexpr const char* EnterBuildCaption = "Enter Build mode";
inline constexpr const char* EnterPlayCaption = "Enter Play mode";
inline constexpr const char* MovesPrefix = "Moves: ";
inline constexpr const char* NoSolution = "No solution found";

// The counter label.
inline std::string MovesCaption(std::int32_t count) {
    return MovesPrefix + std::to_string(count);
}

// The notice that a new limited board needs fewer moves than were asked for.
inline std::string OnlyMovesFound(std::int32_t pressed) {
    return "Only " + std::to_string(pressed) + " moves found.";
}

// The first line of the move list after a solve; the same words for 0 and for 1 move.
inline std::string SolvedIn(std::size_t moves) {
    return "Solved in " + std::to_string(moves) + " moves";
}

// One line of the move list per replayed move, the cell counted from 1. Widened first, so
// that no column or row can overflow on the way.
inline std::string MoveLine(std::size_t step, std::int32_t col, std::int32_t row) {
    return "Move " + std::to_string(step) + ": (Col:" + std::to_string(std::int64_t{col} + 1) +
           "  Row:" + std::to_string(std::int64_t{row} + 1) + ")";
}
} // namespace GameTexts
