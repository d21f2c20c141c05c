// Catalogues written by hand, byte for byte as the build writes them.
#pragma once

#include "Catalogue.h"
#include "HexText.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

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
