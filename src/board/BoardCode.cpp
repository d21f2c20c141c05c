// Board codes: writing a board as its code and reading a code back, strictly.
#include "BoardCode.h"

#include "DecimalText.h"

#include <optional>

namespace {

std::optional<int> HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// U+FEFF in UTF-8.
constexpr std::string_view ByteOrderMark = "\xef\xbb\xbf";

std::string_view Trimmed(std::string_view text) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        while (!text.empty() && IsBlank(text.front())) {
            text.remove_prefix(1);
            trimmed = true;
        }
        while (!text.empty() && IsBlank(text.back())) {
            text.remove_suffix(1);
            trimmed = true;
        }
        if (text.starts_with(ByteOrderMark)) {
            text.remove_prefix(ByteOrderMark.size());
            trimmed = true;
        }
        if (text.ends_with(ByteOrderMark)) {
            text.remove_suffix(ByteOrderMark.size());
            trimmed = true;
        }
    }
    return text;
}

struct TCharacter {
    char32_t CodePoint;
    std::size_t Bytes;
};

// The character that begins `text`, which is not empty. A byte that begins no well-formed UTF-8
// character (a stray continuation byte, a cut-off sequence, an overlong form, a surrogate, a
// value beyond U+10FFFF) is a character of its own.
TCharacter FirstCharacter(std::string_view text) {
    constexpr TCharacter Ill{0xFFFD, 1};
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        return {lead, 1};
    }
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || text.size() < length) {
        return Ill;
    }
    char32_t codePoint = lead & (0x7fU >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xc0U) != 0x80U) {
            return Ill;
        }
        codePoint = (codePoint << 6U) | (next & 0x3fU);
    }
    constexpr char32_t Shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < Shortest[length] || codePoint > 0x10ffff ||
        (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        return Ill;
    }
    return {codePoint, length};
}

// Whether the text has more than `most` characters; reads no further than that.
bool LongerThan(std::string_view text, std::size_t most) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += FirstCharacter(text.substr(at)).Bytes) {
        if (++count > most) {
            return true;
        }
    }
    return false;
}

// The size before the '-': 2 to 10 in decimal, with no sign and no leading zero.
std::optional<std::int32_t> ReadSize(std::string_view digits) {
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') {
        return std::nullopt;
    }
    std::int32_t size = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        size = size * 10 + (c - '0');
    }
    if (size < TBoard::MinSize || size > TBoard::MaxSize) {
        return std::nullopt;
    }
    return size;
}

} // namespace

TTokenBits TokenBits(const TBoard& board) {
    TTokenBits black;
    for (std::int32_t row = 0; row < board.Size; ++row) {
        for (std::int32_t col = 0; col < board.Size; ++col) {
            if (board.TokenColor(col, row) == 'B') {
                black.Set(static_cast<std::size_t>(row * board.Size + col));
            }
        }
    }
    return black;
}

void SetTokenBits(TBoard& board, const TTokenBits& black) {
    for (std::int32_t row = 0; row < board.Size; ++row) {
        for (std::int32_t col = 0; col < board.Size; ++col) {
            const bool isBlack = black.Test(static_cast<std::size_t>(row * board.Size + col));
            board.Cells[col][row] = isBlack ? 0 : 1;
        }
    }
}

std::string TokenDigits(const TTokenBits& black, std::size_t tokens) {
    std::string digits;
    for (std::size_t first = 0; first < tokens; first += 4) {
        std::size_t digit = 0;
        for (std::size_t bit = 0; bit < 4; ++bit) {
            digit <<= 1U;
            if (first + bit < tokens && black.Test(first + bit)) {
                digit |= 1U;
            }
        }
        digits += HexDigits[digit];
    }
    return digits;
}

std::string BoardCode(std::int32_t size, const TTokenBits& black) {
    const std::size_t tokens = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    return DecimalText(size) + '-' + TokenDigits(black, tokens);
}

std::string BoardCode(const TBoard& board) {
    return BoardCode(board.Size, TokenBits(board));
}

TBoardCodeReading ReadBoardCode(std::string_view text) {
    TBoardCodeReading reading;
    if (text.size() > MaxBoardCodeInput) {
        reading.Error = TBoardCodeError::TooLong;
        return reading;
    }
    text = Trimmed(text);
    // A link to the page: the code is what follows its '#'.
    if (const std::size_t hash = text.rfind('#'); hash != std::string_view::npos) {
        text.remove_prefix(hash + 1);
    }
    if (LongerThan(text, MaxBoardCodeLength)) {
        reading.Error = TBoardCodeError::TooLong;
        return reading;
    }
    const std::size_t dash = text.find('-');
    const std::optional<std::int32_t> size =
        dash == std::string_view::npos ? std::nullopt : ReadSize(text.substr(0, dash));
    if (!size) {
        reading.Error = TBoardCodeError::Size;
        return reading;
    }
    reading.Size = *size;
    const std::string_view digits = text.substr(dash + 1);
    for (std::size_t at = 0; at < digits.size(); ++at) {
        if (!HexValue(digits[at])) {
            const TCharacter bad = FirstCharacter(digits.substr(at));
            reading.Error = TBoardCodeError::Digit;
            reading.BadChar = bad.CodePoint;
            reading.BadBytes = digits.substr(at, bad.Bytes);
            return reading;
        }
    }
    reading.Digits = digits.size();
    if (digits.size() != BoardCodeDigits(*size)) {
        reading.Error = TBoardCodeError::DigitCount;
        return reading;
    }
    const std::size_t tokens = static_cast<std::size_t>(*size) * static_cast<std::size_t>(*size);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int value = *HexValue(digits[i]);
        for (std::size_t bit = 0; bit < 4; ++bit) {
            if ((value & (8 >> bit)) == 0) {
                continue;
            }
            const std::size_t token = i * 4 + bit;
            if (token >= tokens) {
                reading.Error = TBoardCodeError::Padding;
                return reading;
            }
            reading.Black.Set(token);
        }
    }
    return reading;
}
