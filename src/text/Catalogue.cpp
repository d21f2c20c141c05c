/*
 * Reads a compiled catalogue and answers lookups straight from its bytes. Read checks the whole
 * layout once and keeps its own copy of the bytes with the offset of the first entry; Find and
 * FindPlural then go through FormOf, which walks the entries relying on those checks. A text is
 * found by its TextHash alone, since the entries hold no source text. The pointers handed out lead
 * into the catalogue's own bytes, so they must not outlive it.
 */
#include "Catalogue.h"

#include "HexText.h"

#include <algorithm>

namespace {
constexpr std::string_view Magic = "obverso-catalogue 1\n";
constexpr std::size_t HashDigits = 8;

bool IsLanguageChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

} // namespace

std::size_t PluralForms(TPluralRule rule) {
    return rule == TPluralRule::Slavic ? 3 : 2;
}

std::size_t PluralForm(TPluralRule rule, std::uint64_t count) {
    switch (rule) {
    case TPluralRule::NotOne:
        return count == 1 ? 0 : 1;
    case TPluralRule::MoreThanOne:
        return count > 1 ? 1 : 0;
    case TPluralRule::Slavic: {
        const std::uint64_t tens = count % 100;
        const std::uint64_t ones = count % 10;
        if (count == 1) {
            return 0;
        }
        // The last two digits keep the teens out: 22 has ones 2 and tens 22 and takes form 1,
        // while 12 has ones 2 but tens 12 and takes form 2. Only 1 itself takes form 0, so 21 and
        // 101 take form 2.
        return ones >= 2 && ones <= 4 && (tens < 10 || tens >= 20) ? 1 : 2;
    }
    }
    return 0;
}

std::uint32_t TextHash(std::string_view text) {
    std::uint32_t hash = 2166136261U;
    for (const char c : text) {
        // The cast keeps a byte above 127 from being sign-extended where char is signed; the
        // product wraps modulo 2^32.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    return hash;
}

std::optional<TCatalogue> TCatalogue::Read(std::string_view bytes) {
    if (bytes.size() > MaxBytes || !bytes.starts_with(Magic)) {
        return std::nullopt;
    }
    TCatalogue catalogue;
    catalogue.Bytes = bytes;
    const std::string_view all = catalogue.Bytes;
    std::size_t at = Magic.size();

    const std::size_t languageEnd = all.find('\n', at);
    if (languageEnd == std::string_view::npos || languageEnd == at || languageEnd - at > 8 ||
        !std::all_of(all.begin() + static_cast<std::ptrdiff_t>(at),
                     all.begin() + static_cast<std::ptrdiff_t>(languageEnd), IsLanguageChar)) {
        return std::nullopt;
    }
    catalogue.LanguageName = all.substr(at, languageEnd - at);
    at = languageEnd + 1;

    if (all.size() - at < 2 || all[at] < '0' || all[at] > '2' || all[at + 1] != '\n') {
        return std::nullopt;
    }
    // The digit is the enumerator's value, so the order of TPluralRule is part of the format.
    catalogue.Rule = static_cast<TPluralRule>(all[at] - '0');
    at += 2;

    // An offset rather than a pointer, so it stays right when the catalogue is copied or moved.
    catalogue.EntriesAt = at;
    std::optional<std::uint32_t> previous;
    while (at < all.size()) {
        if (all.size() - at < HashDigits + 1) {
            return std::nullopt;
        }
        const std::optional<std::uint32_t> hash = ReadHex(all.substr(at, HashDigits));
        // Each hash above the one before: in order, and none twice.
        if (!hash || (previous && *hash <= *previous)) {
            return std::nullopt;
        }
        previous = hash;
        at += HashDigits;
        const char forms = all[at++];
        // A plain text has 1 form and a counted one 2 or 3, so this digit also tells FormOf the
        // two kinds apart.
        if (forms != '1' && forms != static_cast<char>('0' + PluralForms(catalogue.Rule))) {
            return std::nullopt;
        }
        // Runs once per form: '3' looks for three NULs. Each must be there, which lets FormOf
        // return a form as a C string.
        for (char form = '0'; form < forms; ++form) {
            const std::size_t end = all.find('\0', at);
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            at = end + 1;
        }
    }
    return catalogue;
}

const char* TCatalogue::FormOf(const char* text, std::size_t forms, std::size_t form) const {
    const std::uint32_t wanted = TextHash(text);
    const std::string_view all = Bytes;
    // Past the NUL that ends the form at `at`; npos where none does.
    auto next = [&all](std::size_t at) {
        const std::size_t end = all.find('\0', at);
        return end == std::string_view::npos ? end : end + 1;
    };
    // The entries as Read found them: each well formed, in rising order of hash.
    for (std::size_t at = EntriesAt; at < all.size() && all.size() - at > HashDigits;) {
        const std::uint32_t hash = ReadHex(all.substr(at, HashDigits)).value_or(0);
        const auto count = static_cast<std::size_t>(all[at + HashDigits] - '0');
        at += HashDigits + 1;
        if (hash >= wanted) {
            // A match with another number of forms counts as none, so Find never returns one form
            // of a counted text.
            if (hash != wanted || count != forms) {
                return nullptr;
            }
            for (; form > 0 && at != std::string_view::npos; --form) {
                at = next(at);
            }
            return at < all.size() ? Bytes.data() + at : nullptr;
        }
        for (std::size_t skipped = 0; skipped < count && at != std::string_view::npos; ++skipped) {
            at = next(at);
        }
    }
    return nullptr;
}

const char* TCatalogue::Find(const char* text) const {
    return FormOf(text, 1, 0);
}

const char* TCatalogue::FindPlural(const char* text, const char* /*plural*/,
                                   std::uint64_t count) const {
    return FormOf(text, PluralForms(Rule), PluralForm(Rule, count));
}
