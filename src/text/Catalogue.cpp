#include "Catalogue.h"

#include "HexText.h"

#include <algorithm>
#include <string>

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
        return ones >= 2 && ones <= 4 && (tens < 10 || tens >= 20) ? 1 : 2;
    }
    }
    return 0;
}

std::uint32_t TextHash(std::string_view text) {
    std::uint32_t hash = 2166136261U;
    for (const char c : text) {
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
    catalogue.Rule = static_cast<TPluralRule>(all[at] - '0');
    at += 2;

    while (at < all.size()) {
        if (all.size() - at < HashDigits + 1) {
            return std::nullopt;
        }
        const std::optional<std::uint32_t> hash = ReadHex(all.substr(at, HashDigits));
        // Each hash above the one before: in order, and none twice.
        if (!hash || (!catalogue.Entries.empty() && *hash <= catalogue.Entries.back().Hash)) {
            return std::nullopt;
        }
        at += HashDigits;
        const char forms = all[at++];
        if (forms != '1' && forms != static_cast<char>('0' + PluralForms(catalogue.Rule))) {
            return std::nullopt;
        }
        // The bound on the bytes keeps every offset within 32 bits.
        catalogue.Entries.push_back(
            {*hash, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(forms - '0')});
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

const char* TCatalogue::FormOf(const char* text, std::uint32_t forms, std::size_t form) const {
    const std::uint32_t hash = TextHash(text);
    const auto it = std::lower_bound(Entries.begin(), Entries.end(), hash,
                                     [](const TEntry& e, std::uint32_t h) { return e.Hash < h; });
    if (it == Entries.end() || it->Hash != hash || it->Forms != forms) {
        return nullptr;
    }
    const char* found = Bytes.data() + it->Offset;
    for (; form > 0; --form) {
        found += std::char_traits<char>::length(found) + 1;
    }
    return found;
}

const char* TCatalogue::Find(const char* text) const {
    return FormOf(text, 1, 0);
}

const char* TCatalogue::FindPlural(const char* text, const char* /*plural*/,
                                   std::uint64_t count) const {
    return FormOf(text, static_cast<std::uint32_t>(PluralForms(Rule)), PluralForm(Rule, count));
}
