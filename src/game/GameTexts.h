// Every text the game shows: the captions it sets, the move list's lines and its messages.
#pragma once

#include "BoardCode.h"
#include "DecimalText.h"
#include "Translation.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace GameTexts {
inline constexpr const char* PlayInstruction = N_("Click token to flip");
inline constexpr const char* BuildInstruction =
    N_("Click to flip single tokens\r"
       "Caution - boards created in this manner may be unsovable!\r"
       "Press button again to re-enter play mode");
inline constexpr const char* EnterBuildCaption = N_("Enter Build mode");
inline constexpr const char* EnterPlayCaption = N_("Enter Play mode");
inline constexpr const char* NoSolution = N_("No solution found");

// A count of moves or of digits, all far below 2^63, in decimal.
inline std::string CountText(std::size_t count) {
    return DecimalText(static_cast<std::int64_t>(count));
}

// The counter label.
inline std::string MovesCaption(std::int32_t count) {
    return Format(Tr(N_("Moves: %s")), {DecimalText(count)});
}

// The notice that a new limited board needs fewer moves than were asked for; in English the
// same words for 1 move as for more.
inline std::string OnlyMovesFound(std::int32_t pressed) {
    return Format(TrPlural(N_("Only %s moves found."), N_("Only %s moves found."),
                           static_cast<std::uint64_t>(pressed < 0 ? 0 : pressed)),
                  {DecimalText(pressed)});
}

// The first line of the move list after a solve; the same words for 0 and for 1 move.
inline std::string SolvedIn(std::size_t moves) {
    return Format(TrPlural(N_("Solved in %s moves"), N_("Solved in %s moves"), moves),
                  {CountText(moves)});
}

// One line of the move list per replayed move, the cell counted from 1. Widened first, so
// that no column or row can overflow on the way.
inline std::string MoveLine(std::size_t step, std::int32_t col, std::int32_t row) {
    return Format(
        Tr(N_("Move %s: (Col:%s  Row:%s)")),
        {CountText(step), DecimalText(std::int64_t{col} + 1), DecimalText(std::int64_t{row} + 1)});
}
// What is wrong with a board code that was asked to open; for a good one, nothing.
inline std::string BadBoardCode(const TBoardCodeReading& code) {
    switch (code.Error) {
    case TBoardCodeError::None:
        return {};
    case TBoardCodeError::TooLong:
        return Tr(N_("This is no board code: it is longer than any board code."));
    case TBoardCodeError::Size:
        return Tr(N_("This is no board code: it must begin with the board size, 2 to 10, and "
                     "a \"-\"."));
    case TBoardCodeError::DigitCount: {
        const std::string size = DecimalText(code.Size);
        const std::size_t digits = BoardCodeDigits(code.Size);
        return Format(TrPlural(N_("This is no board code: a %s x %s board takes %s digits after "
                                  "the \"-\", not %s."),
                               N_("This is no board code: a %s x %s board takes %s digits after "
                                  "the \"-\", not %s."),
                               digits),
                      {size, size, CountText(digits), CountText(code.Digits)});
    }
    case TBoardCodeError::Digit: {
        const unsigned char c = static_cast<unsigned char>(code.BadChar);
        const std::string what = c == ' ' || c == '\t' ? std::string(Tr(N_("a blank")))
                                 : c > ' ' && c < 0x7f ? "\"" + std::string(1, code.BadChar) + "\""
                                                       : std::string(Tr(N_("a character")));
        return Format(Tr(N_("This is no board code: %s is no hexadecimal digit (0-9, a-f).")),
                      {what});
    }
    case TBoardCodeError::Padding:
        return Tr(N_("This is no board code: the bits after the last token must be 0."));
    }
    return {};
}
} // namespace GameTexts
