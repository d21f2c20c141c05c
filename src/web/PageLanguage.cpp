// The page in the player's language: the catalogue the page fetched for it, in use for every
// text from the window's set-up on.
#include "PageLanguage.h"

#include "Catalogue.h"
#include "PageCalls.h"

#include <optional>
#include <string>

void UsePageLanguage() {
    // The page's whole life long: the translation step keeps pointing at it.
    static std::optional<TCatalogue> catalogue;
    const int length = PageCatalogue(nullptr, 0);
    // None fetched, or larger than any catalogue read.
    if (length < 0 || static_cast<std::size_t>(length) > TCatalogue::MaxBytes) {
        return;
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    PageCatalogue(bytes.data(), length);
    catalogue = TCatalogue::Read(bytes);
    if (catalogue) {
        Translation::Use(&*catalogue);
    }
}
