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

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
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
    if (text.size() > MaxBoardCodeLength) {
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
    for (const char c : digits) {
        if (!HexValue(c)) {
            reading.Error = TBoardCodeError::Digit;
            reading.BadChar = c;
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
