// The page in the player's language: the catalogue the page fetched for it, in use for every
// text from the window's set-up on.
#include "PageLanguage.h"

#include "Catalogue.h"
#include "PageCalls.h"
#include "WindowLayout.h"
#include "WindowTexts.h"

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
    if (!catalogue) {
        return;
    }
    Translation::Use(&*catalogue);
    for (const TControlLayout& row : WindowLayout::Controls) {
        const int id = static_cast<int>(row.Id);
        if (row.Kind == TControlKind::TextBox) {
            PageSetText(id, WindowTexts::HelpText());
        } else if (row.Caption != nullptr) {
            PageSetText(id, Tr(row.Caption));
        }
        if (row.AccessibleName != nullptr) {
            PageSetName(id, Tr(row.AccessibleName));
        }
    }
    const char* const entries[] = {Tr(WindowTexts::UndoEntry), Tr(WindowTexts::RedoEntry),
                                   Tr(WindowTexts::CopyBoardEntry),
                                   Tr(WindowTexts::OpenBoardEntry)};
    PageLanguage(catalogue->Language().c_str(), Tr(WindowTexts::Caption), entries,
                 Tr(WindowTexts::MessageOk));
}
