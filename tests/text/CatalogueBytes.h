// Catalogues written by hand, byte for byte as the build writes them.
#pragma once

#include "Catalogue.h"
#include "HexText.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The lines before the entries: the format, the language and the plural rule's digit.
inline std::string CatalogueHeader(std::string_view language, char rule) {
    return "obverso-catalogue 1\n" + std::string(language) + "\n" + rule + "\n";
}

// The 8 lower-case hex digits a catalogue keys a text by.
inline std::string HashDigits(std::uint32_t hash) {
    std::string digits;
    PutHex(digits, hash, 8);
    return digits;
}

// One entry: the source's hash, the number of forms, each form and its NUL.
inline std::string CatalogueEntry(std::string_view source,
                                  std::initializer_list<std::string_view> forms) {
    std::string entry = HashDigits(TextHash(source));
    entry += static_cast<char>('0' + forms.size());
    for (const std::string_view form : forms) {
        entry += form;
        entry += '\0';
    }
    return entry;
}

// A whole catalogue, its entries in the order the build writes them: rising hash.
inline std::string CatalogueOf(
    std::string_view language, char rule,
    std::initializer_list<std::pair<std::string_view, std::initializer_list<std::string_view>>>
        entries) {
    std::vector<std::pair<std::uint32_t, std::string>> keyed;
    for (const auto& [source, forms] : entries) {
        keyed.emplace_back(TextHash(source), CatalogueEntry(source, forms));
    }
    std::sort(keyed.begin(), keyed.end());
    std::string bytes = CatalogueHeader(language, rule);
    for (const auto& [hash, entry] : keyed) {
        bytes += entry;
    }
    return bytes;
}
