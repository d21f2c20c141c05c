// The saved game's text: written and read back exactly, and nothing else read at all.
#include "SavedGame.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TGameSnapshot State(std::int32_t size, std::int32_t count, bool build, std::int32_t nbrMoves) {
    TGameSnapshot state;
    state.Size = size;
    state.Board.Set(0);
    state.Board.Set(static_cast<std::size_t>(size * size - 1));
    state.Start.Set(1);
    state.MoveCount = count;
    state.BuildMode = build;
    state.NbrMoves = nbrMoves;
    return state;
}

TSavedGame Sample() {
    TSavedGame game;
    game.Now = State(3, 2, false, 4);
    game.Undoable = {State(4, 0, false, 4), State(10, 7, true, -2)};
    game.Redoable = {State(2, 999'999'999, false, std::numeric_limits<std::int32_t>::min())};
    return game;
}

TEST(SavedGameTest, ReadsBackWhatItWrote) {
    const std::string text = WriteSavedGame(Sample());
    EXPECT_EQ(text, "obverso-game 1\n"
                    "now 3-808 3-400 2 play 4\n"
                    "undo 4-8001 4-4000 0 play 4\n"
                    "undo 10-8000000000000000000000001 10-4000000000000000000000000 7 build -2\n"
                    "redo 2-9 2-4 999999999 play -2147483648\n"
                    "end\n");
    EXPECT_EQ(ReadSavedGame(text), Sample());
    TSavedGame bare;
    EXPECT_EQ(ReadSavedGame(WriteSavedGame(bare)), bare);
}

TEST(SavedGameTest, ReadsNothingButAWholeSavedGame) {
    const std::string good = WriteSavedGame(Sample());
    // Cut anywhere, the text is nothing, even between two lines.
    for (std::size_t size = 0; size < good.size(); ++size) {
        ASSERT_EQ(ReadSavedGame(good.substr(0, size)), std::nullopt) << size;
    }
    const std::string header = "obverso-game 1\n";
    const std::string now = "now 3-808 3-400 2 play 4\n";
    const std::string bad[] = {
        "obverso-game 2\nnow 3-808 3-400 2 play 4\nend\n",
        "obverso-game 1\r\nnow 3-808 3-400 2 play 4\nend\n",
        "obverso-game 1\nend\n",
        "obverso-game 1\nnow 3-808 3-400 2 play 4\nnow 3-808 3-400 2 play 4\nend\n",
        "obverso-game 1\nnow 3-808 3-400 2 play 4\nend\nmore\n",
        "obverso-game 1\nnow 3-808 3-400 2 play 4\nend",
        "obverso-game 1\nnow 3-808 3-400 2 play 4\n\nend\n",
        "obverso-game 1\nundo 3-808 3-400 2 play 4\nnow 3-808 3-400 2 play 4\nend\n",
        header + now + "redo 2-9 2-4 1 play 4\nundo 2-9 2-4 1 play 4\nend\n",
        "obverso-game 1\nnow 3-808 3-400 2 play 4\nmaybe 2-9 2-4 1 play 4\nend\n",
    };
    for (const std::string& text : bad) {
        EXPECT_EQ(ReadSavedGame(text), std::nullopt) << text;
    }
    // One field at a time made bad in the game's line.
    const char* const badNow[] = {
        "now 3-808 4-4000 2 play 4",         // boards of two sizes
        "now 3-80 3-400 2 play 4",           // a bad code
        "now 3-8O4 3-400 2 play 4",          // a letter O
        "now 3-80C 3-400 2 play 4",          // a code not spelled as written
        "now  3-808 3-400 2 play 4",         // two blanks
        "now 3-808 3-400 02 play 4",         // a leading zero
        "now 3-808 3-400 -1 play 4",         // a count below 0
        "now 3-808 3-400 1000000000 play 4", // a count that could overflow
        "now 3-808 3-400 2 Play 4",          "now 3-808 3-400 2 play",
        "now 3-808 3-400 2 play 4 5",        "now 3-808 3-400 2 play 4 ",
        "now 3-808 3-400 2 play 2147483648", "now 3-808 3-400 2 play -2147483649",
        "now 3-808 3-400 2 play -0",         "now 3-808 3-400 2 play 99999999999999999999",
        "now 3-808 3-400 2 play +4",         "now #3-808 3-400 2 play 4",
    };
    for (const char* line : badNow) {
        EXPECT_EQ(ReadSavedGame(header + line + "\nend\n"), std::nullopt) << line;
    }
    EXPECT_NE(ReadSavedGame(header + now + "end\n"), std::nullopt);
}

TEST(SavedGameTest, ReadsNoMoreThanTheHistoryKeeps) {
    const std::string header = "obverso-game 1\nnow 2-0 2-0 0 play 4\n";
    const std::string step = "undo 2-0 2-0 0 play 4\n";
    std::string full = header;
    for (std::size_t i = 0; i < TGameHistory::Limit; ++i) {
        full += step;
    }
    const auto read = ReadSavedGame(full + "end\n");
    ASSERT_NE(read, std::nullopt);
    EXPECT_EQ(read->Undoable.size(), TGameHistory::Limit);
    EXPECT_EQ(ReadSavedGame(full + step + "end\n"), std::nullopt);
    // A whole history in the largest snapshots fits the size read.
    TSavedGame largest;
    largest.Now = State(10, 999'999'999, true, std::numeric_limits<std::int32_t>::min());
    largest.Undoable.assign(TGameHistory::Limit, largest.Now);
    largest.Redoable.assign(TGameHistory::Limit, largest.Now);
    const std::string text = WriteSavedGame(largest);
    EXPECT_LE(text.size(), MaxSavedGameBytes);
    EXPECT_EQ(ReadSavedGame(text), largest);
    EXPECT_EQ(ReadSavedGame(text + std::string(MaxSavedGameBytes, 'x')), std::nullopt);
}

} // namespace
