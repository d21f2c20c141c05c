// The application's title from the program's file: no folder, no extension, the first letter kept.
#include "ApplicationTitle.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationTitleTest, IsTheFileNameWithoutExtensionWithOnlyItsFirstLetterKept) {
    const struct {
        const char* Path;
        const char* Title;
    } cases[] = {
        {"/usr/bin/obverso", "obverso"},
        {"/opt/OBVERSO.EXE", "Obverso"},
        {"C:/Games/oBVERSO.exe", "obverso"},
        // The page's module, named without a folder.
        {"obverso.wasm", "obverso"},
        // Only the last extension goes; a name that is all extension leaves nothing.
        {"/games/Obverso.Game.BIN", "Obverso.game"},
        {"/home/p/.OBVERSO", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationTitle(c.Path), c.Title) << c.Path;
    }
}

} // namespace
