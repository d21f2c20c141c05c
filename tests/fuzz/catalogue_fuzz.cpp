// Fuzzes the reading of a compiled catalogue, which the page fetches as outside input: the
// reader never crashes, and each text a catalogue that reads gives back is one of its forms:
// inside its bytes and ended by a NUL there (a read past them stops the sanitizer), found in
// the input right after a form count or another form's NUL. A text is found with a count or
// without one, never both. The sources looked up are those the seeds hold entries for, so
// that mutations of the seeds find entries.
#include "Catalogue.h"
#include "FuzzBytes.h"

#include <cstring>
#include <string_view>

namespace {

constexpr const char* Sources[] = {
    "Restart", "Board", "Moves: %s", "Solved in %s moves", "Only %s moves found.", ""};

// Whether `text` is a whole form of the input: its bytes and its NUL there, after a form
// count digit or the NUL of the form before.
bool IsFormOf(const char* text, std::string_view input) {
    const std::string_view form(text, std::strlen(text) + 1);
    for (std::size_t at = input.find(form); at != std::string_view::npos;
         at = input.find(form, at + 1)) {
        if (at > 0 && (input[at - 1] == '\0' || (input[at - 1] >= '1' && input[at - 1] <= '3'))) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<TCatalogue> catalogue = TCatalogue::Read(input);
    if (!catalogue) {
        return 0;
    }
    Check(!catalogue->Language().empty() && catalogue->Language().size() <= 8,
          "a catalogue that reads names its language");
    // The counts where the rules part, and one from the input's last bytes.
    TFuzzBytes bytes(size >= 4 ? data + size - 4 : data, size >= 4 ? 4 : 0);
    const std::uint64_t counts[] = {0, 1, 2, 5, 22, 112, bytes.Word()};
    for (const char* source : Sources) {
        const char* text = catalogue->Find(source);
        if (text != nullptr) {
            Check(IsFormOf(text, input), "a text found is a form of the catalogue");
        }
        for (const std::uint64_t count : counts) {
            const char* form = catalogue->FindPlural(source, source, count);
            if (form != nullptr) {
                Check(IsFormOf(form, input), "a form found is a form of the catalogue");
                Check(text == nullptr, "a text is found with a count or without, not both");
            }
        }
    }
    return 0;
}
