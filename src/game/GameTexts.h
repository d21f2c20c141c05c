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
// Whether a character of a refused code shows as a blank, which a message names in words.
inline bool IsSpaceCharacter(char32_t c) {
    return c == ' ' || c == '\t' || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) ||
           c == 0x202f || c == 0x205f || c == 0x3000;
}

// Whether a character of a refused code can be shown as itself between quotes: not a control,
// a line or paragraph separator, nor one that shows nothing or turns the direction of the
// text, which would hide what is wrong or scramble the message around it.
inline bool ShowsAsItself(char32_t c) {
    return c >= 0x20 && c != 0x7f && !(c >= 0x80 && c <= 0x9f) && c != 0xad && c != 0x34f &&
           c != 0x61c && !(c >= 0x115f && c <= 0x1160) && !(c >= 0x17b4 && c <= 0x17b5) &&
           !(c >= 0x180b && c <= 0x180f) && !(c >= 0x200b && c <= 0x200f) &&
           !(c >= 0x2028 && c <= 0x202e) && !(c >= 0x2060 && c <= 0x206f) && c != 0x3164 &&
           !(c >= 0xfe00 && c <= 0xfe0f) && c != 0xfeff && c != 0xffa0 &&
           !(c >= 0xfff0 && c <= 0xfffb) && !(c >= 0xe0000 && c <= 0xe0fff);
}

// A code point as "U+" writes it: upper-case hex, at least four digits.
inline std::string CodePointDigits(char32_t c) {
    std::string digits;
    std::size_t count = 4;
    while (count < 8 && (c >> (4 * count)) != 0) {
        ++count;
    }
    for (std::size_t digit = count; digit-- > 0;) {
        const auto value = static_cast<char>((c >> (4 * digit)) & 15U);
        digits += static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
    }
    return digits;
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
        return Format(TrPlural(N_("This is no board code: a %s x %s board takes %s digit after "
                                  "the \"-\", not %s."),
                               N_("This is no board code: a %s x %s board takes %s digits after "
                                  "the \"-\", not %s."),
                               digits),
                      {size, size, CountText(digits), CountText(code.Digits)});
    }
    case TBoardCodeError::Digit: {
        const char32_t c = code.BadChar;
        // A byte that is no UTF-8 character has no code point to name.
        const bool noCharacter = c == 0xfffd && code.BadBytes.size() == 1;
        if (!noCharacter && !IsSpaceCharacter(c) && ShowsAsItself(c)) {
            return Format(
                // The refused character between the quotation marks of the language.
                Tr(N_("This is no board code: \"%s\" is no hexadecimal digit (0-9, a-f).")),
                {code.BadBytes});
        }
        const std::string what = noCharacter ? std::string(Tr(N_("a character")))
                                 : IsSpaceCharacter(c)
                                     ? std::string(Tr(N_("a blank")))
                                     : Format(Tr(N_("the character U+%s")), {CodePointDigits(c)});
        return Format(Tr(N_("This is no board code: %s is no hexadecimal digit (0-9, a-f).")),
                      {what});
    }
    case TBoardCodeError::Padding:
        return Tr(N_("This is no board code: the bits after the last token must be 0."));
    }
    return {};
}
} // namespace GameTexts
