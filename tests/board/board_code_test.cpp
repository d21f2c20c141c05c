// Board codes: the written form of a board, and reading codes as a player pastes them.
#include "BoardCode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// A board of the given size with the tokens black that the rows show as 'B'.
TTokenBits Bits(const std::vector<std::string>& rows) {
    TTokenBits black;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            if (rows[row][col] == 'B') {
                black.Set(row * rows.size() + col);
            }
        }
    }
    return black;
}

TEST(BoardCodeTest, WritesTheTokensFourToADigitInReadingOrder) {
    struct TCase {
        std::vector<std::string> Rows;
        std::string Code;
    };
    const TCase cases[] = {
        {{"WWWW", "WWWW", "WWWW", "WWWW"}, "4-0000"},
        {{"BWWW", "WWWW", "WWWW", "WWWW"}, "4-8000"},
        {{"BB", "BB"}, "2-f"},
        // Reading order: the second row's first token is the fourth bit of a 3 x 3 board; the
        // last digit is padded with zeros after the ninth token.
        {{"WWW", "BWW", "WWB"}, "3-108"},
        {{"WWWWB", "WWWWW", "WWWWW", "WWWWW", "WWWWB"}, "5-0800008"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        const auto size = static_cast<std::int32_t>(c.Rows.size());
        EXPECT_EQ(BoardCode(size, Bits(c.Rows)), c.Code);
        const TBoardCodeReading reading = ReadBoardCode(c.Code);
        EXPECT_EQ(reading.Error, TBoardCodeError::None);
        EXPECT_EQ(reading.Size, size);
        EXPECT_EQ(reading.Black, Bits(c.Rows));
    }
}

TEST(BoardCodeTest, EveryBoardReadsBackFromItsCode) {
    std::mt19937 random(7);
    for (std::int32_t size = TBoard::MinSize; size <= TBoard::MaxSize; ++size) {
        TBoard board(size);
        for (int round = 0; round < 20; ++round) {
            for (std::int32_t col = 0; col < size; ++col) {
                for (std::int32_t row = 0; row < size; ++row) {
                    board.Cells[col][row] = static_cast<std::uint8_t>(random() & 1U);
                }
            }
            const std::string code = BoardCode(board);
            ASSERT_EQ(code.size(), std::to_string(size).size() + 1 + BoardCodeDigits(size));
            const TBoardCodeReading reading = ReadBoardCode(code);
            ASSERT_EQ(reading.Error, TBoardCodeError::None) << code;
            TBoard back(size);
            SetTokenBits(back, reading.Black);
            for (std::int32_t col = 0; col < size; ++col) {
                for (std::int32_t row = 0; row < size; ++row) {
                    ASSERT_EQ(back.TokenColor(col, row), board.TokenColor(col, row)) << code;
                }
            }
        }
    }
    EXPECT_EQ(BoardCodeDigits(10), 25u);
    TTokenBits all;
    for (std::size_t token = 0; token < TTokenBits::Count; ++token) {
        all.Set(token);
    }
    EXPECT_EQ(BoardCode(10, all), "10-" + std::string(25, 'f'));
    // A token set and cleared again leaves the others as they were.
    EXPECT_EQ(BoardCode(10, all.Set(64, false).Set(63, false).Set(63)),
              "10-" + std::string(16, 'f') + "7" + std::string(8, 'f'));
}

TEST(BoardCodeTest, ReadsACodeAsAPlayerPastesIt) {
    // A byte-order mark, which some editors write first, counts as a blank around the code.
    const std::string bom = "\xef\xbb\xbf";
    const std::string forms[] = {
        "4-8000",
        "4-8000\n",
        " \t4-8000\r\n ",
        "https://example.org/obverso/#4-8000",
        "#4-8000",
        "a#b#4-8000",
        bom + "4-8000",
        " " + bom + "\t" + bom + "4-8000" + bom + "\n",
        "page" + bom + "#4-8000",
        // Blanks and a link far longer than a code: their bound is not the code's.
        std::string(60000, ' ') + "4-8000" + std::string(5000, '\n'),
        "https://example.org/obverso/?" + std::string(3000, 'q') + "#4-8000",
    };
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        const TBoardCodeReading reading = ReadBoardCode(form);
        EXPECT_EQ(reading.Error, TBoardCodeError::None);
        EXPECT_EQ(reading.Size, 4);
        EXPECT_EQ(reading.Black, Bits({"BWWW", "WWWW", "WWWW", "WWWW"}));
    }
    const TBoardCodeReading upper = ReadBoardCode("4-ABCD");
    EXPECT_EQ(upper.Error, TBoardCodeError::None);
    EXPECT_EQ(BoardCode(4, upper.Black), "4-abcd");
}

TEST(BoardCodeTest, RefusesEverythingThatIsNotExactlyACode) {
    // 25 characters of three bytes each: with "10-" a code's length in characters.
    std::string romanOnes;
    for (int i = 0; i < 25; ++i) {
        romanOnes += "\u2170";
    }
    struct TCase {
        std::string Text;
        TBoardCodeError Error;
    };
    const TCase cases[] = {
        {"", TBoardCodeError::Size},
        {"4", TBoardCodeError::Size},
        {"40000", TBoardCodeError::Size},
        {"-0000", TBoardCodeError::Size},
        {"1-0", TBoardCodeError::Size},
        {"11-" + std::string(31, '0'), TBoardCodeError::TooLong},
        {"11-0", TBoardCodeError::Size},
        {"04-0000", TBoardCodeError::Size},
        {"+4-0000", TBoardCodeError::Size},
        {"4 -0000", TBoardCodeError::Size},
        {"x-0000", TBoardCodeError::Size},
        {"4-000", TBoardCodeError::DigitCount},
        {"4-00000", TBoardCodeError::DigitCount},
        {"4-", TBoardCodeError::DigitCount},
        {"10-" + std::string(24, '0'), TBoardCodeError::DigitCount},
        {"4-00g0", TBoardCodeError::Digit},
        {"4-00 00", TBoardCodeError::Digit},
        {"4-00\n00", TBoardCodeError::Digit},
        {"4-0-00", TBoardCodeError::Digit},
        // 3 x 3: nine tokens in three digits leave three padding bits, all of which must be 0.
        {"3-001", TBoardCodeError::Padding},
        {"3-004", TBoardCodeError::Padding},
        {"5-0000001", TBoardCodeError::Padding},
        {"4-" + std::string(MaxBoardCodeLength, '0'), TBoardCodeError::TooLong},
        {"#" + std::string(MaxBoardCodeInput, ' '), TBoardCodeError::TooLong},
        {std::string(MaxBoardCodeInput - 6, ' ') + "4-8000" + " ", TBoardCodeError::TooLong},
        // Characters, not bytes, are counted: 29 of them is one too many, whatever their bytes.
        {"10-" + romanOnes + "0", TBoardCodeError::TooLong},
        // An en dash for the '-', a byte-order mark after the '#' or inside the code.
        {"10\u2013035499812462a8644b14020c", TBoardCodeError::Size},
        {"#\xef\xbb\xbf"
         "4-8000",
         TBoardCodeError::Size},
        {"4-80\xef\xbb\xbf"
         "00",
         TBoardCodeError::Digit},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadBoardCode(c.Text).Error, c.Error);
    }
    // The longest code and the longest pasted text are still read.
    EXPECT_EQ(ReadBoardCode("10-" + std::string(25, 'F')).Error, TBoardCodeError::None);
    const std::string longPaste = std::string(MaxBoardCodeInput - 6, ' ') + "2-f\n\n\n";
    EXPECT_EQ(ReadBoardCode(longPaste).Error, TBoardCodeError::None);
    // What the message names: the first bad character whole, a byte that begins no UTF-8
    // character alone.
    const struct {
        std::string Text;
        char32_t BadChar;
        std::string BadBytes;
    } bad[] = {
        {"4-00g0", U'g', "g"},
        {"10-035499812462a8644b14020c\u2170", U'\u2170', "\u2170"},
        {"4-\U0001F600zz", U'\U0001F600', "\U0001F600"},
        {"4-0\xef\xbb\xbf"
         "00",
         U'\uFEFF', "\xef\xbb\xbf"},
        {"4-\xff"
         "000",
         U'\uFFFD', "\xff"},
        {"4-\x80"
         "000",
         U'\uFFFD', "\x80"},
        {"4-000\xe2\x82", U'\uFFFD', "\xe2"}, // cut off
        {"4-\xc0\xb0"
         "000",
         U'\uFFFD', "\xc0"}, // an overlong '0'
        {"4-\xed\xa0\x80"
         "000",
         U'\uFFFD', "\xed"}, // a surrogate
        {"4-\xf4\x90\x80\x80"
         "000",
         U'\uFFFD', "\xf4"}, // beyond U+10FFFF
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.Text);
        const TBoardCodeReading reading = ReadBoardCode(c.Text);
        EXPECT_EQ(reading.Error, TBoardCodeError::Digit);
        EXPECT_EQ(reading.BadChar, c.BadChar);
        EXPECT_EQ(reading.BadBytes, c.BadBytes);
    }
    const TBoardCodeReading count = ReadBoardCode("6-0000");
    EXPECT_EQ(count.Size, 6);
    EXPECT_EQ(count.Digits, 4u);
}

} // namespace
