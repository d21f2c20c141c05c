// Whole numbers as fixed-width lower-case hexadecimal, as the saved game and the catalogues
// write them, and read back strictly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The lower-case hexadecimal digits, by value.
inline constexpr std::string_view HexDigits = "0123456789abcdef";

// The lowest `digits` hex digits of `value` (at most 8), the highest first, after `text`.
inline void PutHex(std::string& text, std::uint32_t value, std::size_t digits) {
    for (std::size_t digit = digits; digit-- > 0;) {
        text += HexDigits[(value >> (4 * digit)) & 15U];
    }
}

// The value of 1 to 8 lower-case hex digits; nothing for any other text.
inline std::optional<std::uint32_t> ReadHex(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        const std::size_t digit = HexDigits.find(c);
        if (digit == std::string_view::npos) {
            return std::nullopt;
        }
        value = (value << 4U) | static_cast<std::uint32_t>(digit);
    }
    return value;
}
