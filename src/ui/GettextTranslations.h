// The desktop's translations: the installed .mo catalogues, through the C library's gettext,
// which picks the language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG in its own order.
#pragma once

#include "Translation.h"

#include <filesystem>
#include <string>

class TGettextTranslations final : public TTranslations {
public:
    // Takes the locale from the environment and the catalogues from `localeDir`.
    explicit TGettextTranslations(const std::filesystem::path& localeDir);

    const char* Find(const char* text) const override;
    const char* FindPlural(const char* text, const char* plural,
                           std::uint64_t count) const override;

    // The language of the catalogue gettext chose ("de", "pt_BR"), as its header names it;
    // empty for English, where it found none.
    std::string Language() const;
};

// Where the program's catalogues are: beside it in the build tree, under share/locale once
// installed (/usr/games/obverso reads /usr/share/locale); the system's own place if neither.
std::filesystem::path LocaleDirOf(const std::filesystem::path& program);
