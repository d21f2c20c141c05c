// Which of the game's Languages a player's preferences ask for.
#include "Language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(LanguageTest, FirstPreferenceTheGameSpeaksWins) {
    static constexpr const char* Languages[] = {"de", "es", "fr", "it", "nl", "pl", "pt_BR"};
    const struct {
        const char* Preferences;
        const char* Expected;
    } cases[] = {
        {"fr-CA,en", "fr"},   {"en-US,fr", ""}, {"pt-PT", "pt_BR"},
        {"pt-br", "pt_BR"},   {"pt", "pt_BR"},  {"de_DE.UTF-8@euro", "de"},
        {"de_AT@euro", "de"}, {"C", ""},        {"POSIX", ""},
        {"C.UTF-8:de", ""},   {"sw,nl", "nl"},  {" sw , it ", "it"},
        {",,pl", "pl"},       {"", ""},         {"xx:yy", ""},
        {"sw_KE.UTF-8", ""},  {"fr:de", "fr"},  {"es_MX:de", "es"},
    };
    for (const auto& [preferences, expected] : cases) {
        EXPECT_EQ(ChooseLanguage(preferences, Languages), expected) << '"' << preferences << '"';
    }
}

TEST(LanguageTest, GameLanguagesAreLinguas) {
    std::ifstream linguas(OBVERSO_LINGUAS);
    ASSERT_TRUE(linguas) << OBVERSO_LINGUAS;
    std::vector<std::string> listed;
    for (std::string line; std::getline(linguas, line);) {
        if (!line.empty() && line[0] != '#') {
            listed.push_back(line);
        }
    }
    const std::vector<std::string> built(GameLanguages().begin(), GameLanguages().end());
    EXPECT_EQ(built, listed);
}

} // namespace
