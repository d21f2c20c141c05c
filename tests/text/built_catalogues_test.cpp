// The catalogues the build wrote from the .po files: every one of the game's languages has one,
// and the game's reader takes each.
#include "Catalogue.h"
#include "Language.h"

#include <gtest/gtest.h>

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
    }
}

} // namespace
