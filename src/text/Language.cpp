#include "Language.h"

#include "Languages.h"

#include <optional>

namespace {
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A language's own part: "pt" of "pt_BR".
std::string_view Primary(std::string_view tag) {
    return tag.substr(0, tag.find('_'));
}

// What one preference asks for, as gettext looks a locale up: its language and country as a
// whole, then its language alone; "" for English and for the C locale, which stop at the
// English sources (the desktop ships an English catalogue of the sources, so that gettext stops
// there too), and nothing where the game has neither.
std::optional<std::string> Match(std::string tag, std::span<const char* const> languages) {
    // A locale's codeset and modifier say nothing of the language.
    tag = tag.substr(0, tag.find_first_of(".@"));
    for (char& c : tag) {
        if (c == '-') {
            c = '_';
        }
    }
    if (tag == "C" || tag == "POSIX" || SameLetters(Primary(tag), "en")) {
        return std::string();
    }
    for (const std::string_view wanted : {std::string_view(tag), Primary(tag)}) {
        for (const char* language : languages) {
            if (SameLetters(wanted, language)) {
                return language;
            }
        }
    }
    return std::nullopt;
}
} // namespace

std::span<const char* const> GameLanguages() {
    return LanguageCodes;
}

std::string ChooseLanguage(std::string_view preferences, std::span<const char* const> languages) {
    while (!preferences.empty()) {
        const std::size_t end = preferences.find_first_of(",:");
        std::string_view tag = preferences.substr(0, end);
        while (!tag.empty() && tag.front() == ' ') {
            tag.remove_prefix(1);
        }
        while (!tag.empty() && tag.back() == ' ') {
            tag.remove_suffix(1);
        }
        if (!tag.empty()) {
            if (std::optional<std::string> found = Match(std::string(tag), languages)) {
                return *found;
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        preferences.remove_prefix(end + 1);
    }
    return {};
}
