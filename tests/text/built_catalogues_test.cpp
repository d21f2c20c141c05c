// The catalogues the build wrote from the .po files: every one of the game's languages has one,
// and the game's reader takes each.
#include "Catalogue.h"
#include "Language.h"
#include "Translation.h"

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

} // namespace
