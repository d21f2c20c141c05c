// The translation step every shown or spoken text goes through: the catalogue in use, if any,
// gives the player's language; without one the English sources stand as they are.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Marks a text for the catalogue's template, which gettext's tools read from the sources; the
// text itself, translated where it is shown.
// NOLINTNEXTLINE(readability-identifier-naming): the marker's name as gettext's tools know it
constexpr const char* N_(const char* text) {
    return text;
}

// Marks a text that needs a context of its own: the same English words in two places that a
// translation may need to tell apart, as gettext's msgctxt does. The text is the context,
// "\004" and the words, which is how gettext keys it; Tr shows only the words.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): the string literals must be joined as written
#define NC_(context, text) context "\004" text

// The English words of a text, without the context a NC_() text begins with.
constexpr const char* SourceText(const char* text) {
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at == '\004') {
            return at + 1;
        }
    }
    return text;
}

// A catalogue of translations, keyed by the English source texts, those of NC_() with their
// context.
class TTranslations {
public:
    virtual ~TTranslations() = default;
    // The translation of `text`, or null where there is none.
    virtual const char* Find(const char* text) const = 0;
    // The form of a text with a count that suits `count`, or null where there is none.
    virtual const char* FindPlural(const char* text, const char* plural,
                                   std::uint64_t count) const = 0;
};

namespace Translation {
// The catalogue every text is translated by from now on; null for the English sources. The
// caller keeps it alive while it is in use.
void Use(const TTranslations* translations);
} // namespace Translation

// `text` in the language in use; for a NC_() text, the translation in its context, or the
// English words without it.
const char* Tr(const char* text);
// The form of a text with a count, in the language in use; in English `plural` for every count
// but 1.
const char* TrPlural(const char* text, const char* plural, std::uint64_t count);

// `pattern` with each "%s" replaced by the next of `values`, each "%N$s" by the Nth (from 1), as
// translators may reorder them, and "%%" by "%". Anything else stays as it is, so that a
// translation with a fault still shows, without a value it has no place for.
std::string Format(std::string_view pattern, std::span<const std::string_view> values);
inline std::string Format(std::string_view pattern,
                          std::initializer_list<std::string_view> values) {
    return Format(pattern, std::span<const std::string_view>(values.begin(), values.size()));
}
