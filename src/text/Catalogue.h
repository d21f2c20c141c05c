// A compiled catalogue of one language, as the build writes it from the language's .po file:
//
//   "obverso-catalogue 1\n", the language ("fr", "pt_BR") and "\n", the plural rule's digit and
//   "\n", then one entry per translated text, in rising order of hash: the 8 lower-case hex
//   digits of the source text's FNV-1a hash (the singular's, for a text with a count), the digit
//   of its number of forms (1, or the rule's number of forms), and each form ending in a NUL.
//
// The page fetches it, so it is read as outside input: anything else reads as no catalogue. The
// build writes the entries in order, so that the reader only checks the order once, and looks a
// text up in the bytes as written, stopping at the first hash not below its own: no table of
// entries, nothing to sort.
#pragma once

#include "Translation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a language picks the form of a text with a count.
enum class TPluralRule : std::uint8_t {
    NotOne,      // one form for 1, another for every other count (English, German, Brazilian
                 // Portuguese ...)
    MoreThanOne, // one form for 0 and 1, another above (French)
    Slavic,      // 1; 2-4, 22-24 ...; the rest (Polish)
};

// The number of forms under a rule, and the form a count takes.
std::size_t PluralForms(TPluralRule rule);
std::size_t PluralForm(TPluralRule rule, std::uint64_t count);

// The hash a catalogue keys a source text by.
std::uint32_t TextHash(std::string_view text);

class TCatalogue final : public TTranslations {
public:
    // The biggest catalogue read: far above any language's.
    static constexpr std::size_t MaxBytes = 64 * 1024;

    static std::optional<TCatalogue> Read(std::string_view bytes);

    const std::string& Language() const { return LanguageName; }

    const char* Find(const char* text) const override;
    const char* FindPlural(const char* text, const char* plural,
                           std::uint64_t count) const override;

private:
    // The form of the entry of `text`, if it has `forms` of them; null where there is none.
    const char* FormOf(const char* text, std::size_t forms, std::size_t form) const;

    std::string Bytes;
    std::string LanguageName;
    TPluralRule Rule = TPluralRule::NotOne;
    // Where the entries begin in Bytes.
    std::size_t EntriesAt = 0;
};
