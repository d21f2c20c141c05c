// The compiled catalogue: what it reads, what it refuses as outside input, and the plural
// forms it picks.
#include "Catalogue.h"
#include "CatalogueBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

TEST(CatalogueTest, TextHashIsFnv1a) {
    // Reference values of 32-bit FNV-1a, which the build's script writes too.
    EXPECT_EQ(TextHash(""), 0x811c9dc5U);
    EXPECT_EQ(TextHash("a"), 0xe40c292cU);
    EXPECT_EQ(TextHash("foobar"), 0xbf9cf968U);
}

TEST(CatalogueTest, GoodCatalogueReads) {
    const std::string bytes =
        CatalogueOf("pt_BR", '1',
                    {{"Restart", {"Reiniciar"}},
                     {"Solved in %s moves", {"Resolvido em %s jogada", "Resolvido em %s jogadas"}},
                     {"Board", {""}}});
    const std::optional<TCatalogue> catalogue = TCatalogue::Read(bytes);
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->Language(), "pt_BR");
    EXPECT_STREQ(catalogue->Find("Restart"), "Reiniciar");
    EXPECT_STREQ(catalogue->Find("Board"), "");
    EXPECT_EQ(catalogue->Find("Auto Solve"), nullptr);
    // Under "more than one" 0 and 1 take the first form.
    const char* text = "Solved in %s moves";
    EXPECT_STREQ(catalogue->FindPlural(text, text, 0), "Resolvido em %s jogada");
    EXPECT_STREQ(catalogue->FindPlural(text, text, 1), "Resolvido em %s jogada");
    EXPECT_STREQ(catalogue->FindPlural(text, text, 2), "Resolvido em %s jogadas");
    // A text with a count is no text without one, nor the other way round.
    EXPECT_EQ(catalogue->Find(text), nullptr);
    EXPECT_EQ(catalogue->FindPlural("Restart", "Restart", 2), nullptr);

    // One with no entries at all: a language with nothing translated yet.
    const std::optional<TCatalogue> empty = TCatalogue::Read(CatalogueHeader("de", '0'));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Language(), "de");
    EXPECT_EQ(empty->Find("Restart"), nullptr);
}

TEST(CatalogueTest, EveryKindOfBadInputReadsAsNone) {
    const std::string good = CatalogueEntry("Restart", {"Neustart"});
    const std::string hash = HashDigits(TextHash("Restart"));
    // Two texts in the order of their hashes, as the build writes them.
    const bool boardFirst = TextHash("Board") < TextHash("Auto Solve");
    const char* earlier = boardFirst ? "Board" : "Auto Solve";
    const char* later = boardFirst ? "Auto Solve" : "Board";
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"empty", ""},
        {"wrong magic", "obverso-catalogue 2\nde\n0\n" + good},
        {"magic cut short", "obverso-catalogue 1"},
        {"no language", CatalogueHeader("", '0') + good},
        {"a language with a '-'", CatalogueHeader("pt-BR", '1') + good},
        {"a language with a digit", CatalogueHeader("de1", '0') + good},
        {"a language of 9 letters", CatalogueHeader("abcdefghi", '0') + good},
        {"a language with no line end", "obverso-catalogue 1\nde"},
        {"no rule", "obverso-catalogue 1\nde\n"},
        {"rule digit 3", CatalogueHeader("de", '3') + good},
        {"rule not a digit", CatalogueHeader("de", 'x') + good},
        {"rule with no line end", "obverso-catalogue 1\nde\n0" + good},
        {"upper-case hash digit", CatalogueHeader("de", '0') + "ABCDEF011x" + std::string(1, '\0')},
        {"hash digit 'g'", CatalogueHeader("de", '0') + "0000000g1x" + std::string(1, '\0')},
        {"hash cut short", CatalogueHeader("de", '0') + good + hash.substr(0, 5)},
        {"hash with no form count", CatalogueHeader("de", '0') + good + "01234567"},
        {"0 forms", CatalogueHeader("de", '0') + hash + "0"},
        {"3 forms under a rule of 2",
         CatalogueHeader("de", '0') + CatalogueEntry("x", {"a", "b", "c"})},
        {"2 forms under a rule of 3", CatalogueHeader("pl", '2') + CatalogueEntry("x", {"a", "b"})},
        {"a form without its NUL", CatalogueHeader("de", '0') + hash + "1Neustart"},
        {"a form count with no form after it",
         CatalogueHeader("de", '0') + good + HashDigits(TextHash("Board")) + "1"},
        {"the last of 2 forms without its NUL",
         CatalogueHeader("de", '0') + hash + "2Neustart" + std::string(1, '\0') + "Neustart"},
        {"the same text twice", CatalogueHeader("de", '0') + good + good},
        {"two entries out of order", CatalogueHeader("de", '0') + CatalogueEntry(later, {"B"}) +
                                         CatalogueEntry(earlier, {"A"})},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(TCatalogue::Read(bytes)) << what;
    }
}

TEST(CatalogueTest, ReadsUpToItsSizeLimitAndNoFurther) {
    const std::string header = CatalogueHeader("de", '0');
    const std::string entry = CatalogueEntry("Restart", {""});
    auto sized = [&](std::size_t size) {
        return header + entry.substr(0, 9) + std::string(size - header.size() - entry.size(), 'x') +
               std::string(1, '\0');
    };
    ASSERT_EQ(sized(TCatalogue::MaxBytes).size(), TCatalogue::MaxBytes);
    const std::optional<TCatalogue> largest = TCatalogue::Read(sized(TCatalogue::MaxBytes));
    ASSERT_TRUE(largest);
    EXPECT_EQ(std::string_view(largest->Find("Restart")).size(),
              TCatalogue::MaxBytes - header.size() - entry.size());
    EXPECT_FALSE(TCatalogue::Read(sized(TCatalogue::MaxBytes + 1)));
}

TEST(CatalogueTest, PluralFormsFollowEachRule) {
    EXPECT_EQ(PluralForms(TPluralRule::NotOne), 2U);
    EXPECT_EQ(PluralForms(TPluralRule::MoreThanOne), 2U);
    EXPECT_EQ(PluralForms(TPluralRule::Slavic), 3U);
    const struct {
        TPluralRule Rule;
        std::uint64_t Count;
        std::size_t Form;
    } cases[] = {
        {TPluralRule::NotOne, 0, 1},      {TPluralRule::NotOne, 1, 0},
        {TPluralRule::NotOne, 2, 1},      {TPluralRule::NotOne, 21, 1},
        {TPluralRule::MoreThanOne, 0, 0}, {TPluralRule::MoreThanOne, 1, 0},
        {TPluralRule::MoreThanOne, 2, 1}, {TPluralRule::MoreThanOne, 100, 1},
        {TPluralRule::Slavic, 0, 2},      {TPluralRule::Slavic, 1, 0},
        {TPluralRule::Slavic, 2, 1},      {TPluralRule::Slavic, 4, 1},
        {TPluralRule::Slavic, 5, 2},      {TPluralRule::Slavic, 12, 2},
        {TPluralRule::Slavic, 14, 2},     {TPluralRule::Slavic, 21, 2},
        {TPluralRule::Slavic, 22, 1},     {TPluralRule::Slavic, 25, 2},
        {TPluralRule::Slavic, 101, 2},    {TPluralRule::Slavic, 112, 2},
        {TPluralRule::Slavic, 122, 1},    {TPluralRule::Slavic, ~0ULL, 2},
    };
    for (const auto& [rule, count, form] : cases) {
        EXPECT_EQ(PluralForm(rule, count), form)
            << "rule " << static_cast<int>(rule) << ", count " << count;
    }
}

} // namespace
