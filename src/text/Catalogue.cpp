/*
 * Reads a translation catalogue from bytes and looks texts up in it by hash. Read checks the
 * header, language and plural rule, then collects entries, each a hash with the offsets of its
 * NUL-terminated forms, and sorts them. Find and FindPlural depend on that order for their binary
 * search and return pointers into the catalogue's Bytes, or null when no fitting entry exists. The
 * plural rule decides both how many forms Read accepts and which one FindPlural picks.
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

// Every result of PluralForm for the same rule must stay below this number, as FindPlural uses it
// as an index.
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
        // 22 takes form 1, but 12 takes form 2 because the teens are excluded. 21 takes form 2 as
        // well: only 1 itself has form 0.
        return ones >= 2 && ones <= 4 && (tens < 10 || tens >= 20) ? 1 : 2;
    }
    }
    return 0;
}

// 32-bit FNV-1a, wrapping modulo 2^32. The cast keeps bytes above 0x7f from being sign-extended
// where char is signed, which would change the hash.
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

    // The digit becomes the enumerator's numeric value, so renumbering TPluralRule would change
    // what existing catalogues mean.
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
        if (!hash) {
            return std::nullopt;
        }
        TEntry entry{*hash, {}};
        at += HashDigits;
        const char forms = all[at++];
        // An entry has either one form or exactly as many as the rule needs: under Slavic, 1 or 3
        // but not 2.
        if (forms != '1' && forms != static_cast<char>('0' + PluralForms(catalogue.Rule))) {
            return std::nullopt;
        }
        for (char form = '0'; form < forms; ++form) {
            const std::size_t end = all.find('\0', at);
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            // An offset, not a pointer, so it does not depend on where Bytes keeps its characters.
            entry.Forms.push_back(at);
            at = end + 1;
        }
        catalogue.Entries.push_back(std::move(entry));
    }

    auto byHash = [](const TEntry& a, const TEntry& b) { return a.Hash < b.Hash; };
    std::sort(catalogue.Entries.begin(), catalogue.Entries.end(), byHash);
    // Sorting has put equal hashes side by side. A duplicate rejects the whole catalogue, since a
    // lookup could not tell the two apart.
    if (std::adjacent_find(catalogue.Entries.begin(), catalogue.Entries.end(),
                           [](const TEntry& a, const TEntry& b) { return a.Hash == b.Hash; }) !=
        catalogue.Entries.end()) {
        return std::nullopt;
    }
    return catalogue;
}

// Only hashes are compared, as entries hold no source text.
const TCatalogue::TEntry* TCatalogue::EntryOf(const char* text) const {
    const std::uint32_t hash = TextHash(text);
    const auto it = std::lower_bound(Entries.begin(), Entries.end(), hash,
                                     [](const TEntry& e, std::uint32_t h) { return e.Hash < h; });
    return it != Entries.end() && it->Hash == hash ? &*it : nullptr;
}

// An entry with plural forms gives null here, just as a single-form entry does in FindPlural.
const char* TCatalogue::Find(const char* text) const {
    const TEntry* entry = EntryOf(text);
    return entry != nullptr && entry->Forms.size() == 1 ? Bytes.data() + entry->Forms[0] : nullptr;
}

const char* TCatalogue::FindPlural(const char* text, const char* /*plural*/,
                                   std::uint64_t count) const {
    const TEntry* entry = EntryOf(text);
    if (entry == nullptr || entry->Forms.size() != PluralForms(Rule)) {
        return nullptr;
    }
    return Bytes.data() + entry->Forms[PluralForm(Rule, count)];
}
