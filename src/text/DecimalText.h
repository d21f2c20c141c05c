// Whole numbers written in decimal for the texts the game shows.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

// `value` in decimal, a '-' before a negative one: what std::to_string writes. The page's
// module is much smaller without std::to_string, whose conversion brings its own tables.
inline std::string DecimalText(std::int64_t value) {
    // Negated as unsigned, so that the lowest value has a magnitude too; its 19 digits and the
    // sign fill the buffer.
    std::uint64_t rest =
        value < 0 ? 0U - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char digits[20];
    char* first = std::end(digits);
    do {
        *--first = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0) {
        *--first = '-';
    }
    return std::string(first, std::end(digits));
}
