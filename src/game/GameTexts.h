// Every text the game shows: the captions it sets, the move list's lines and its messages.
#pragma once

#include "BoardCode.h"
#include "DecimalText.h"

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

// A count of moves or of digits, all far below 2^63, in decimal.
inline std::string CountText(std::size_t count) {
    return DecimalText(static_cast<std::int64_t>(count));
}

// The counter label.
inline std::string MovesCaption(std::int32_t count) {
    return MovesPrefix + DecimalText(count);
}

// The notice that a new limited board needs fewer moves than were asked for.
inline std::string OnlyMovesFound(std::int32_t pressed) {
    return "Only " + DecimalText(pressed) + " moves found.";
}

// The first line of the move list after a solve; the same words for 0 and for 1 move.
inline std::string SolvedIn(std::size_t moves) {
    return "Solved in " + CountText(moves) + " moves";
}

// One line of the move list per replayed move, the cell counted from 1. Widened first, so
// that no column or row can overflow on the way.
inline std::string MoveLine(std::size_t step, std::int32_t col, std::int32_t row) {
    return "Move " + CountText(step) + ": (Col:" + DecimalText(std::int64_t{col} + 1) +
           "  Row:" + DecimalText(std::int64_t{row} + 1) + ")";
}
// What is wrong with a board code that was asked to open; for a good one, nothing.
inline std::string BadBoardCode(const TBoardCodeReading& code) {
    const std::string lead = "This is no board code: ";
    switch (code.Error) {
    case TBoardCodeError::None:
        return {};
    case TBoardCodeError::TooLong:
        return lead + "it is longer than any board code.";
    case TBoardCodeError::Size:
        return lead + "it must begin with the board size, 2 to 10, and a \"-\".";
    case TBoardCodeError::DigitCount: {
        const std::string size = DecimalText(code.Size);
        return lead + "a " + size + " x " + size + " board takes " +
               CountText(BoardCodeDigits(code.Size)) + " digits after the \"-\", not " +
               CountText(code.Digits) + ".";
    }
    case TBoardCodeError::Digit: {
        const unsigned char c = static_cast<unsigned char>(code.BadChar);
        const std::string what = c == ' ' || c == '\t' ? std::string("a blank")
                                 : c > ' ' && c < 0x7f ? "\"" + std::string(1, code.BadChar) + "\""
                                                       : std::string("a character");
        return lead + what + " is no hexadecimal digit (0-9, a-f).";
    }
    case TBoardCodeError::Padding:
        return lead + "the bits after the last token must be 0.";
    }
    return {};
}
} // namespace GameTexts
