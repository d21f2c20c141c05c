#include "Translation.h"

#include <cstddef>

namespace {
const TTranslations* InUse = nullptr;
} // namespace

void Translation::Use(const TTranslations* translations) {
    InUse = translations;
}

const char* Tr(const char* text) {
    const char* found = InUse != nullptr ? InUse->Find(text) : nullptr;
    // gettext answers a text it has no translation of with the text itself.
    return found != nullptr && found != text ? found : SourceText(text);
}

const char* TrPlural(const char* text, const char* plural, std::uint64_t count) {
    const char* found = InUse != nullptr ? InUse->FindPlural(text, plural, count) : nullptr;
    return found != nullptr ? found : count == 1 ? text : plural;
}

std::string Format(std::string_view pattern, std::span<const std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            out += c;
            ++i;
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        if (pattern[i + 1] == 's') {
            if (next < values.size()) {
                out += values[next];
            }
            ++next;
            i += 2;
            continue;
        }
        // "%N$s": one digit is all the texts need, and bounds the index.
        if (i + 3 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '$' && pattern[i + 3] == 's') {
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                out += values[index];
            }
            i += 4;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}
