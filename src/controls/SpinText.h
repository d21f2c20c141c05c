// The text rules of the integer spin box: parsing, bounding, stepping and what typing may enter.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The whole decimal number in `text`: optional leading blanks (spaces or tabs), an optional
// sign, then one or more of the digits 0-9 and nothing else, within 32 bits. Any other text
// holds no number.
std::optional<std::int32_t> ParseSpinText(std::string_view text);

// `value` brought to the nearer bound when it lies outside minValue..maxValue. Equal bounds
// mean no bounds at all, and the value comes back unchanged.
std::int32_t BoundSpinValue(std::int32_t value, std::int32_t minValue, std::int32_t maxValue);

enum class TSpinStep : std::int32_t { Up, Down };

// `value` moved one `increment` up or down, held at the 32-bit limits instead of overflowing.
std::int32_t StepSpinValue(std::int32_t value, std::int32_t increment, TSpinStep step);

// Whether typed text (UTF-8) may enter the box: only signs, the digits 0-9 and the user's
// decimal separator (UTF-8, possibly more than one byte).
bool IsAcceptedTyping(std::string_view typed, std::string_view decimalPoint);
