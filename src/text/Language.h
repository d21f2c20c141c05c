// Which of the game's languages a player's preferences ask for.
#pragma once

#include <span>
#include <string>
#include <string_view>

// The languages the game has catalogues of, besides its English sources: po/LINGUAS, as the
// build reads it.
std::span<const char* const> GameLanguages();

// The first of `preferences` that the game speaks, of `languages`, by gettext's rule, which
// the desktop follows: "" for English, for none at all and for the C locale. Preferences are
// separated by ',' or ':' and written as a browser ("pt-BR", "fr") or a locale
// ("de_DE.UTF-8@euro") writes them, in either case. Each matches as a whole, then by its language
// alone ("fr_CA" gets "fr"), never by another country's variant ("pt_PT" gets no "pt_BR"); "en"
// and its variants match English, so that a player who puts English first gets it.
std::string ChooseLanguage(std::string_view preferences, std::span<const char* const> languages);
