#include "GettextTranslations.h"

#include <libintl.h>

#include <clocale>
#include <string_view>
#include <system_error>

namespace {
constexpr const char* Domain = "obverso";
} // namespace

TGettextTranslations::TGettextTranslations(const std::filesystem::path& localeDir) {
    std::setlocale(LC_ALL, "");
    bindtextdomain(Domain, localeDir.c_str());
    // The texts go to Qt as UTF-8 whatever the locale's own character set.
    bind_textdomain_codeset(Domain, "UTF-8");
}

const char* TGettextTranslations::Find(const char* text) const {
    return dgettext(Domain, text);
}

const char* TGettextTranslations::FindPlural(const char* text, const char* plural,
                                             std::uint64_t count) const {
    // gettext takes an unsigned long, 64 bits here; a count beyond it keeps its last form.
    return dngettext(Domain, text, plural, static_cast<unsigned long>(count));
}

std::string TGettextTranslations::Language() const {
    // gettext answers the empty text with the header of the catalogue it found.
    const std::string_view header = dgettext(Domain, "");
    constexpr std::string_view Field = "Language: ";
    std::size_t at = header.starts_with(Field) ? 0 : header.find("\nLanguage: ");
    if (at == std::string_view::npos) {
        return {};
    }
    at = header.find(Field, at) + Field.size();
    return std::string(header.substr(at, header.find('\n', at) - at));
}

std::filesystem::path LocaleDirOf(const std::filesystem::path& program) {
    const std::filesystem::path dir = program.parent_path();
    std::error_code error;
    for (const std::filesystem::path& candidate :
         {dir / "locale", dir / ".." / "share" / "locale"}) {
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate.lexically_normal();
        }
    }
    return "/usr/share/locale";
}
