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

const std::string Header = "obverso-game 2\n";
// The snapshot of a 3 x 3 board with its first and last token black, the start board with its
// second, at 2 moves in play mode with 4 in the "max moves" box.
const std::string Now = "3" + ("808" + std::string(22, '0')) + ("4" + std::string(24, '0')) +
                        "00000002" + "0" + "00000004";

TEST(SavedGameTest, ReadsBackWhatItWrote) {
    TSavedGame one;
    one.Now = State(3, 2, false, 4);
    EXPECT_EQ(WriteSavedGame(one), Header + "000" + "000" + Now);
    const std::string redo = "2" + ("9" + std::string(24, '0')) + ("4" + std::string(24, '0')) +
                             "3b9ac9ff" + "0" + "80000000";
    const std::string text = WriteSavedGame(Sample());
    EXPECT_EQ(text.substr(0, Header.size() + 6 + Now.size()), Header + "002001" + Now);
    EXPECT_EQ(text.substr(text.size() - redo.size()), redo);
    EXPECT_EQ(text.size(), SavedGameLength(3));
    EXPECT_EQ(ReadSavedGame(text), Sample());
    EXPECT_EQ(ReadSavedGame(WriteSavedGame(TSavedGame())), TSavedGame());
}

TEST(SavedGameTest, ReadsNothingButAWholeSavedGame) {
    const std::string good = WriteSavedGame(Sample());
    // Cut anywhere, or longer by anything, the text is nothing.
    for (std::size_t size = 0; size < good.size(); ++size) {
        ASSERT_EQ(ReadSavedGame(good.substr(0, size)), std::nullopt) << size;
    }
    EXPECT_EQ(ReadSavedGame(good + "0"), std::nullopt);
    EXPECT_EQ(ReadSavedGame(good + "\n"), std::nullopt);
    const std::string one = Header + "000000" + Now;
    ASSERT_NE(ReadSavedGame(one), std::nullopt);
    // One field at a time made bad in a game of one snapshot: where, and what it becomes.
    const std::size_t now = Header.size() + 6;
    struct TCase {
        const char* Name;
        std::size_t At;
        std::string Put;
    };
    const TCase cases[] = {
        {"another version", 13, "1"},
        {"a header without its line end", 14, " "},
        {"one undo step said, none given", Header.size() + 2, "1"},
        {"a size of 1", now, "1"},
        {"a size of 11", now, "b"},
        {"an upper-case digit", now + 1, "C"},
        {"a blank for a digit", now + 1, " "},
        {"a token past the last of 3 x 3", now + 3, "4"},
        {"the start board's token past the last", now + 26 + 2, "1"},
        {"a counter of 1,000,000,000", now + 51, "3b9aca00"},
        {"a counter below 0", now + 51, "ffffffff"},
        {"a mode of 2", now + 59, "2"},
        {"a letter past f", now + 60, "g"},
    };
    for (const TCase& c : cases) {
        std::string text = one;
        text.replace(c.At, c.Put.size(), c.Put);
        EXPECT_EQ(ReadSavedGame(text), std::nullopt) << c.Name << ": " << text;
    }
}

TEST(SavedGameTest, ReadsNoMoreThanTheHistoryKeeps) {
    TSavedGame largest;
    largest.Now = State(10, 999'999'999, true, std::numeric_limits<std::int32_t>::min());
    largest.Undoable.assign(TGameHistory::Limit, largest.Now);
    largest.Redoable.assign(TGameHistory::Limit, largest.Now);
    const std::string text = WriteSavedGame(largest);
    EXPECT_EQ(text.size(), MaxSavedGameBytes);
    EXPECT_EQ(ReadSavedGame(text), largest);
    // A thousand and one steps to undo are more than the history keeps.
    TSavedGame more;
    more.Undoable.assign(TGameHistory::Limit + 1, more.Now);
    EXPECT_EQ(ReadSavedGame(WriteSavedGame(more)), std::nullopt);
    EXPECT_EQ(ReadSavedGame(text + std::string(MaxSavedGameBytes, '0')), std::nullopt);
}

} // namespace
