// The catalogues the build wrote from the .po files: every one of the game's languages has one,
// and the game's reader takes each; and the desktop's gettext, given the shared cases'
// preferences, picks the language the page's choice picks.
#include "Catalogue.h"
#include "Language.h"
#include "LanguageCases.h"
#include "Translation.h"

#include <gtest/gtest.h>
#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

TEST(BuiltCataloguesTest, EveryLanguageReads) {
    ASSERT_FALSE(GameLanguages().empty());
    for (const char* language : GameLanguages()) {
        const std::filesystem::path path =
            std::filesystem::path(OBVERSO_CATALOGUE_DIR) / (std::string(language) + ".cat");
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const std::optional<TCatalogue> catalogue = TCatalogue::Read(bytes);
        ASSERT_TRUE(catalogue) << path << " does not read";
        EXPECT_EQ(catalogue->Language(), language) << path;
        // The size label and the size box's spoken name: one English text, in two contexts,
        // each translated on its own.
        Translation::Use(&*catalogue);
        const std::string label = Tr(NC_("size label", "Board size"));
        const std::string name = Tr(NC_("size box's name", "Board size"));
        Translation::Use(nullptr);
        EXPECT_NE(label, "Board size") << language;
        EXPECT_NE(name, "Board size") << language;
        EXPECT_NE(name, label) << language << ": the spoken name is the label's short word";
    }
}

TEST(BuiltCataloguesTest, GettextChoosesAsTheLanguageChoiceDoes) {
    const std::vector<TLanguageCase> cases = ReadLanguageCases(OBVERSO_LANGUAGE_CASES);
    ASSERT_FALSE(cases.empty()) << OBVERSO_LANGUAGE_CASES;
    // LANGUAGE counts only under a locale other than C.
    ASSERT_NE(std::setlocale(LC_ALL, "en_US.UTF-8"), nullptr) << "en_US.UTF-8 (locales-all)";
    ASSERT_NE(bindtextdomain("obverso", OBVERSO_LOCALE_DIR), nullptr);
    for (const auto& [tags, expected] : cases) {
        std::string preferences;
        for (std::string tag : tags) {
            std::replace(tag.begin(), tag.end(), '-', '_');
            preferences += (preferences.empty() ? "" : ":") + tag;
        }
        ASSERT_EQ(setenv("LANGUAGE", preferences.c_str(), 1), 0);
        // Naming the domain again has gettext forget what it found for the list before.
        ASSERT_NE(textdomain("obverso"), nullptr);
        // The header of the catalogue gettext found names its language; English's catalogue
        // holds the sources, which are what no catalogue at all shows too.
        const std::string header = dgettext("obverso", "");
        const std::size_t at = header.find("Language: ");
        std::string found =
            at == std::string::npos ? "" : header.substr(at + 10, header.find('\n', at) - at - 10);
        if (found == "en") {
            found.clear();
        }
        EXPECT_EQ(found, expected) << "LANGUAGE=" << preferences;
        EXPECT_EQ(ChooseLanguage(preferences, GameLanguages()), expected) << preferences;
    }
}

} // namespace
