// Board codes: a board as a short text to share, "N-" and its tokens packed into hex digits.
#pragma once

#include "Board.h"
#include "HexText.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The tokens of a board in reading order, a set bit for a black token: bit Row * Size + Col.
// Two words, not std::bitset, whose checked access the page pays for in weight.
class TTokenBits {
public:
    static constexpr std::size_t Count = TBoard::MaxSize * TBoard::MaxSize;

    bool Test(std::size_t token) const {
        assert(token < Count);
        return ((Words[token / 64] >> (token % 64)) & 1U) != 0;
    }
    TTokenBits& Set(std::size_t token, bool black = true) {
        assert(token < Count);
        const std::uint64_t bit = std::uint64_t{1} << (token % 64);
        Words[token / 64] = black ? Words[token / 64] | bit : Words[token / 64] & ~bit;
        return *this;
    }

    friend bool operator==(const TTokenBits&, const TTokenBits&) = default;

private:
    std::array<std::uint64_t, 2> Words{};
};

TTokenBits TokenBits(const TBoard& board);
// Shows the tokens on the board, whose size they must have been taken at.
void SetTokenBits(TBoard& board, const TTokenBits& black);

// The code of a board: the size in decimal, '-', then the tokens in reading order, 1 for
// black, four to a lower-case hexadecimal digit, the first token in the highest bit of the
// first digit and the last digit padded with 0 bits. "4-8000" has only its top left black.
std::string BoardCode(std::int32_t size, const TTokenBits& black);
std::string BoardCode(const TBoard& board);
// The first `tokens` tokens packed as a code packs them: four to a lower-case hexadecimal
// digit, the first in the highest bit, the last digit padded with 0 bits.
std::string TokenDigits(const TTokenBits& black, std::size_t tokens);

// The number of digits a code of a board of this size takes.
constexpr std::size_t BoardCodeDigits(std::int32_t size) {
    return (static_cast<std::size_t>(size) * static_cast<std::size_t>(size) + 3) / 4;
}
// The longest code, in characters: a 10 x 10 board.
inline constexpr std::size_t MaxBoardCodeLength = 3 + BoardCodeDigits(TBoard::MaxSize);

// What is wrong with a text that should be a code; None for a good one.
enum class TBoardCodeError : std::uint8_t {
    None,
    TooLong,    // more characters than any code, or more bytes than any address around one
    Size,       // no size from 2 to 10 before the '-', or no '-' at all
    DigitCount, // too few or too many digits for the size
    Digit,      // a character that is no hexadecimal digit, a blank inside among them
    Padding,    // a bit set after the last token
};

struct TBoardCodeReading {
    TBoardCodeError Error = TBoardCodeError::None;
    std::int32_t Size = 0;  // known from DigitCount on
    TTokenBits Black;       // for a good code
    std::size_t Digits = 0; // the digits found, for DigitCount
    // The first bad character, for Digit: its code point, U+FFFD for a byte that begins no
    // UTF-8 character, and its bytes as the text holds them.
    char32_t BadChar = 0;
    std::string BadBytes;
};

// The longest text read as a code, in bytes, with the blanks and a pasted address around the
// code: far beyond any address of the page, so that only a text that is no code meets it.
inline constexpr std::size_t MaxBoardCodeInput = 64 * 1024;

// Reads a code as a player pastes or types it, as UTF-8: blanks, line ends and byte-order marks
// (U+FEFF, which some editors write first) around it are dropped, a pasted address that ends in
// '#' and a code counts as that code, and either case of the digits is read. Everything else
// that is not exactly a code is an error; lengths are counted in characters.
TBoardCodeReading ReadBoardCode(std::string_view text);
