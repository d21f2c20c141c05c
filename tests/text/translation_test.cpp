// The translation step: patterns filled with values, and texts looked up in the catalogue in
// use or left in English without one.
#include "CatalogueBytes.h"
#include "Translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(FormatTest, FillsEachPlaceAndLeavesFaultsShowing) {
    const struct {
        std::string_view Pattern;
        std::vector<std::string_view> Values;
        std::string_view Expected;
    } cases[] = {
        {"Moves: %s", {"12"}, "Moves: 12"},
        {"%s x %s board", {"4", "5"}, "4 x 5 board"},
        // Translators reorder and repeat the values by number.
        {"%2$s before %1$s", {"a", "b"}, "b before a"},
        {"%1$s=%1$s VALUE", {"--board"}, "--board=--board VALUE"},
        {"100%%", {}, "100%"},
        {"%%s", {"x"}, "%s"},
        // A place with no value shows nothing; a value with no place is dropped.
        {"%s and %s", {"a"}, "a and "},
        {"%3$s!", {"a", "b"}, "!"},
        {"none", {"a"}, "none"},
        // What is no place of a value stays as it is, a trailing '%' too.
        {"50 %", {"a"}, "50 %"},
        {"%", {}, "%"},
        {"%d %x", {"a"}, "%d %x"},
        {"%0$s", {"a"}, "%0$s"},
        {"%1$", {"a"}, "%1$"},
        {"%1s", {"a"}, "%1s"},
        {"", {"a"}, ""},
    };
    for (const auto& [pattern, values, expected] : cases) {
        EXPECT_EQ(Format(pattern, values), expected) << pattern;
    }
}

class TranslationTest : public ::testing::Test {
protected:
    void TearDown() override { Translation::Use(nullptr); }
};

TEST_F(TranslationTest, WithoutCatalogueEnglishStands) {
    Translation::Use(nullptr);
    const char* text = "Restart";
    EXPECT_EQ(Tr(text), text);
    // English: the singular for 1 alone, the plural for 0 and every other count.
    const char* one = "%s move";
    const char* many = "%s moves";
    for (const std::uint64_t count : {0ULL, 2ULL, 5ULL, 11ULL, 21ULL, 101ULL, ~0ULL}) {
        EXPECT_EQ(TrPlural(one, many, count), many) << count;
    }
    EXPECT_EQ(TrPlural(one, many, 1), one);
}

TEST_F(TranslationTest, CatalogueInUseTranslatesWhatItHolds) {
    const std::string bytes = CatalogueOf(
        "pl", '2', {{"Restart", {"Od nowa"}}, {"%s move", {"%s ruch", "%s ruchy", "%s ruchów"}}});
    const std::optional<TCatalogue> catalogue = TCatalogue::Read(bytes);
    ASSERT_TRUE(catalogue);
    Translation::Use(&*catalogue);
    EXPECT_STREQ(Tr("Restart"), "Od nowa");
    // A text it lacks stays English, with English's plural.
    const char* absent = "Auto Solve";
    EXPECT_EQ(Tr(absent), absent);
    EXPECT_STREQ(TrPlural("%s token", "%s tokens", 1), "%s token");
    EXPECT_STREQ(TrPlural("%s token", "%s tokens", 3), "%s tokens");
    // The language's own forms by its rule.
    const struct {
        std::uint64_t Count;
        const char* Form;
    } forms[] = {
        {1, "%s ruch"}, {3, "%s ruchy"}, {5, "%s ruchów"}, {22, "%s ruchy"}, {0, "%s ruchów"}};
    for (const auto& [count, form] : forms) {
        EXPECT_STREQ(TrPlural("%s move", "%s moves", count), form) << count;
    }
    // Back to English once no catalogue is in use.
    Translation::Use(nullptr);
    EXPECT_STREQ(Tr("Restart"), "Restart");
}

// A text with a context is keyed as gettext keys it, by the context, "\004" and the words; the
// catalogue holds its own entry for each, and the player sees only the words.
TEST_F(TranslationTest, AContextTextIsLookedUpWithItsContext) {
    const char* label = NC_("size label", "Board size");
    const char* name = NC_("size box's name", "Board size");
    EXPECT_STREQ(SourceText(label), "Board size");
    EXPECT_STREQ(SourceText("Restart"), "Restart");
    Translation::Use(nullptr);
    EXPECT_STREQ(Tr(label), "Board size");
    EXPECT_STREQ(Tr(name), "Board size");

    // The key's FNV-1a hash, as the catalogue compiler writes it for "size label" and "Board
    // size"; the words alone key another entry, which a context text does not take.
    EXPECT_EQ(TextHash(label), 0x4db4b647U);
    // In the order of their hashes, as the compiler writes them.
    const std::string bytes = CatalogueHeader("de", '0') +
                              CatalogueEntry("size box's name\004Board size", {"Spielfeldgröße"}) +
                              CatalogueEntry("Board size", {"Brettgröße"}) + "4db4b6471Größe" +
                              std::string(1, '\0');
    const std::optional<TCatalogue> catalogue = TCatalogue::Read(bytes);
    ASSERT_TRUE(catalogue);
    Translation::Use(&*catalogue);
    EXPECT_STREQ(Tr(label), "Größe");
    EXPECT_STREQ(Tr(name), "Spielfeldgröße");
    EXPECT_STREQ(Tr(NC_("other", "Board size")), "Board size");
}

// gettext answers a text it lacks with the text itself, here the key with its context: the
// player still sees only the words.
TEST_F(TranslationTest, AContextTextGettextLacksShowsItsWords) {
    class TEcho final : public TTranslations {
    public:
        const char* Find(const char* text) const override { return text; }
        const char* FindPlural(const char* text, const char* /*plural*/,
                               std::uint64_t /*count*/) const override {
            return text;
        }
    } echo;
    Translation::Use(&echo);
    EXPECT_STREQ(Tr(NC_("size label", "Board size")), "Board size");
    EXPECT_STREQ(Tr("Restart"), "Restart");
}

} // namespace
