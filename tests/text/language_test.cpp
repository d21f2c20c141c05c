// Which of the game's Languages a player's preferences ask for.
#include "Language.h"
#include "LanguageCases.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* Languages[] = {"de", "es", "fr", "it", "nl", "pl", "pt_BR"};

TEST(LanguageTest, BrowsersTagsChooseAsTheSharedCasesSay) {
    const std::vector<TLanguageCase> cases = ReadLanguageCases(OBVERSO_LANGUAGE_CASES);
    ASSERT_FALSE(cases.empty()) << OBVERSO_LANGUAGE_CASES;
    for (const auto& [tags, expected] : cases) {
        std::string preferences;
        for (const std::string& tag : tags) {
            preferences += (preferences.empty() ? "" : ",") + tag;
        }
        EXPECT_EQ(ChooseLanguage(preferences, Languages), expected) << '"' << preferences << '"';
    }
}

TEST(LanguageTest, LocalesAndOddListsChooseAsGettextDoes) {
    const struct {
        const char* Preferences;
        const char* Expected;
    } cases[] = {
        {"de_DE.UTF-8@euro", "de"},
        {"de_AT@euro", "de"},
        {"pt_BR.UTF-8", "pt_BR"},
        {"pt_PT.UTF-8:pl", "pl"},
        {"pt-br", "pt_BR"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8:de", ""},
        {"en_GB:C:de", ""},
        {" sw , it ", "it"},
        {",,pl", "pl"},
        {"", ""},
        {"sw_KE.UTF-8", ""},
        {"fr:de", "fr"},
        {"_:fr", "fr"},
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
