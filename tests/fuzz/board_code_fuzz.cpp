// Fuzzes the reading of board codes, the one text a player hands the game: any text reads to
// the error a plain reading of the format gives (its lengths in UTF-8 characters, a bad
// character named whole), a good one to the board its code writes, and every board's code,
// however pasted, reads back to that board.
#include "BoardCode.h"
#include "FuzzBytes.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Blanks = " \t\n\r\v\f";
constexpr std::string_view LowerHex = "0123456789abcdef";

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

constexpr std::string_view ByteOrderMark = "\xef\xbb\xbf";

// The code in a pasted text: without the blanks and byte-order marks around it, and after the
// last '#' if any.
std::string_view CodePart(std::string_view text) {
    for (std::size_t before = text.size() + 1; before != text.size();) {
        before = text.size();
        const std::size_t first = text.find_first_not_of(Blanks);
        text.remove_prefix(first == std::string_view::npos ? text.size() : first);
        text.remove_suffix(text.size() - (text.find_last_not_of(Blanks) + 1));
        for (const bool front : {true, false}) {
            if (front ? text.starts_with(ByteOrderMark) : text.ends_with(ByteOrderMark)) {
                front ? text.remove_prefix(3) : text.remove_suffix(3);
            }
        }
    }
    if (const std::size_t hash = text.rfind('#'); hash != std::string_view::npos) {
        text.remove_prefix(hash + 1);
    }
    return text;
}

struct TCharacter {
    char32_t CodePoint;
    std::string_view Bytes;
};

// The text's characters by the table of well-formed UTF-8 sequences: the lead byte's range,
// then the range its second byte must fall in, and how many bytes follow. A byte that begins
// no well-formed sequence is one character, U+FFFD.
std::vector<TCharacter> Characters(std::string_view text) {
    struct TForm {
        unsigned char LeadFirst, LeadLast, SecondFirst, SecondLast;
        std::size_t Length;
    };
    constexpr TForm Forms[] = {
        {0xc2, 0xdf, 0x80, 0xbf, 2}, {0xe0, 0xe0, 0xa0, 0xbf, 3}, {0xe1, 0xec, 0x80, 0xbf, 3},
        {0xed, 0xed, 0x80, 0x9f, 3}, {0xee, 0xef, 0x80, 0xbf, 3}, {0xf0, 0xf0, 0x90, 0xbf, 4},
        {0xf1, 0xf3, 0x80, 0xbf, 4}, {0xf4, 0xf4, 0x80, 0x8f, 4},
    };
    std::vector<TCharacter> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
        TCharacter character{0xfffd, text.substr(at, 1)};
        if (byte(0) < 0x80) {
            character.CodePoint = byte(0);
        }
        for (const TForm& form : Forms) {
            if (byte(0) < form.LeadFirst || byte(0) > form.LeadLast ||
                text.size() - at < form.Length || byte(1) < form.SecondFirst ||
                byte(1) > form.SecondLast) {
                continue;
            }
            bool tail = true;
            for (std::size_t i = 2; i < form.Length; ++i) {
                tail = tail && byte(i) >= 0x80 && byte(i) <= 0xbf;
            }
            if (tail) {
                // The lead's value bits, then six of each byte after it.
                char32_t value = byte(0) & (form.Length == 2   ? 0x1fU
                                            : form.Length == 3 ? 0xfU
                                                               : 7U);
                for (std::size_t i = 1; i < form.Length; ++i) {
                    value = value * 64 + (byte(i) - 0x80U);
                }
                character = {value, text.substr(at, form.Length)};
            }
        }
        characters.push_back(character);
        at += character.Bytes.size();
    }
    return characters;
}

struct TExpected {
    TBoardCodeError Error = TBoardCodeError::None;
    std::int32_t Size = 0;
    std::string_view Digits; // after the '-', once the size is read
    TCharacter Bad{0, {}};   // for Digit
};

// What the format says of a text, step by step as its comment tells it.
TExpected Expected(std::string_view text) {
    TExpected expected;
    const std::string_view code = CodePart(text);
    if (text.size() > MaxBoardCodeInput || Characters(code).size() > MaxBoardCodeLength) {
        expected.Error = TBoardCodeError::TooLong;
        return expected;
    }
    const std::size_t dash = code.find('-');
    for (std::int32_t size = TBoard::MinSize; size <= TBoard::MaxSize; ++size) {
        if (dash != std::string_view::npos && code.substr(0, dash) == std::to_string(size)) {
            expected.Size = size;
        }
    }
    if (expected.Size == 0) {
        expected.Error = TBoardCodeError::Size;
        return expected;
    }
    expected.Digits = code.substr(dash + 1);
    for (const TCharacter& c : Characters(expected.Digits)) {
        if (c.Bytes.size() != 1 || LowerHex.find(Lower(c.Bytes)) == std::string_view::npos) {
            expected.Error = TBoardCodeError::Digit;
            expected.Bad = c;
            return expected;
        }
    }
    const std::string digits = Lower(expected.Digits);
    if (digits.size() != BoardCodeDigits(expected.Size)) {
        expected.Error = TBoardCodeError::DigitCount;
    } else {
        const std::size_t padBits = digits.size() * 4 - static_cast<std::size_t>(expected.Size) *
                                                            static_cast<std::size_t>(expected.Size);
        const std::size_t last = LowerHex.find(digits.back());
        if ((last & ((std::size_t{1} << padBits) - 1)) != 0) {
            expected.Error = TBoardCodeError::Padding;
        }
    }
    return expected;
}

void CheckReading(std::string_view text) {
    const TBoardCodeReading reading = ReadBoardCode(text);
    const TExpected expected = Expected(text);
    Check(reading.Error == expected.Error, "the error is the one the format gives");
    switch (reading.Error) {
    case TBoardCodeError::None: {
        Check(reading.Size >= TBoard::MinSize && reading.Size <= TBoard::MaxSize,
              "a good code has a size from 2 to 10");
        Check(NoneBeyond(reading.Black, reading.Size),
              "a good code sets no token beyond the board");
        const std::string code = BoardCode(reading.Size, reading.Black);
        Check(code == Lower(CodePart(text)), "a good code is the board's code, in either case");
        const TBoardCodeReading again = ReadBoardCode(code);
        Check(again.Error == TBoardCodeError::None && again.Size == reading.Size &&
                  again.Black == reading.Black,
              "a good code written again reads back to the same board");
        break;
    }
    case TBoardCodeError::TooLong:
    case TBoardCodeError::Size:
        break;
    case TBoardCodeError::DigitCount:
    case TBoardCodeError::Digit:
    case TBoardCodeError::Padding:
        Check(reading.Size == expected.Size, "the size is told from the digit count on");
        Check(reading.Error != TBoardCodeError::DigitCount ||
                  reading.Digits == expected.Digits.size(),
              "a wrong digit count tells the digits found");
        Check(reading.Error != TBoardCodeError::Digit ||
                  (reading.BadChar == expected.Bad.CodePoint &&
                   reading.BadBytes == expected.Bad.Bytes),
              "a bad digit is told as the first bad character, whole");
        break;
    default:
        Check(false, "the error is one of TBoardCodeError's");
    }
}

// A board's code reads back to it, as written and as a player may paste it.
void CheckWritten(TFuzzBytes& bytes) {
    const std::int32_t size = bytes.BoardSize();
    const TTokenBits black = bytes.Tokens(size);
    const std::string code = BoardCode(size, black);
    Check(code.size() == std::to_string(size).size() + 1 + BoardCodeDigits(size),
          "a code has the size, '-' and one digit for every four tokens");
    // Blanks beyond any code's length around it (the bound of the whole text is the unit
    // test's: here it would slow every run).
    const std::string bom(ByteOrderMark);
    for (const std::string& pasted :
         {code, Upper(code), " \t" + code + "\r\n", "obverso.html#" + code, "#a#" + code + " ",
          bom + code, " \xef\xbb\xbf\t" + code + "\xef\xbb\xbf\n",
          std::string(3000, ' ') + "#" + code}) {
        const TBoardCodeReading reading = ReadBoardCode(pasted);
        Check(reading.Error == TBoardCodeError::None && reading.Size == size &&
                  reading.Black == black,
              "a board's code reads back to the board");
        CheckReading(pasted);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckReading(std::string_view(reinterpret_cast<const char*>(data), size));
    TFuzzBytes bytes(data, size);
    CheckWritten(bytes);
    return 0;
}
