// The text rules of the integer spin box: parsing, bounding, stepping and what typing may enter.
#include "SpinText.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::int32_t> ParseSpinText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    // Only a negative number may reach a magnitude of 2^31.
    const std::int64_t limit = negative ? -std::int64_t{Int32Min} : std::int64_t{Int32Max};
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t BoundSpinValue(std::int32_t value, std::int32_t minValue, std::int32_t maxValue) {
    if (minValue == maxValue) {
        return value;
    }
    // Not std::clamp: bounds set the wrong way round must still give a defined answer.
    if (value < minValue) {
        return minValue;
    }
    if (value > maxValue) {
        return maxValue;
    }
    return value;
}

std::int32_t StepSpinValue(std::int32_t value, std::int32_t increment, TSpinStep step) {
    // 64 bits hold every sum, and the negation of an increment of INT32_MIN.
    const std::int64_t delta =
        step == TSpinStep::Up ? std::int64_t{increment} : -std::int64_t{increment};
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{value} + delta, Int32Min, Int32Max));
}

bool IsAcceptedTyping(std::string_view typed, std::string_view decimalPoint) {
    while (!typed.empty()) {
        // The separator may take more than one byte.
        if (!decimalPoint.empty() && typed.starts_with(decimalPoint)) {
            typed.remove_prefix(decimalPoint.size());
            continue;
        }
        const char c = typed.front();
        if (c != '+' && c != '-' && !IsDigit(c)) {
            return false;
        }
        typed.remove_prefix(1);
    }
    return true;
}
