// Which of the game's languages a player's preferences ask for.
#pragma once

#include <span>
#include <string>
#include <string_view>

// The languages the game has catalogues of, besides its English sources: po/LINGUAS, as the
// build reads it.
std::span<const char* const> GameLanguages();

// The first of `preferences` that the game speaks, of `languages`: "" for English, for none at
// all and for the C locale. Preferences are separated by ',' or ':' and written as a browser
// ("pt-BR", "fr") or a locale ("de_DE.UTF-8@euro") writes them. A language matches itself, its
// country's variants ("fr_CA" gets "fr"), and, where the game has only another country's
// variant, that one ("pt_PT" gets "pt_BR").
std::string ChooseLanguage(std::string_view preferences, std::span<const char* const> languages);
