// Every text the player sees, held against its exact wording: the game's and the window's.
#include "GameTexts.h"
#include "WindowTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// The odd blanks and the spelling are the texts' own and are kept as they are.
TEST(Texts, FixedTextsReadExactly) {
    const struct {
        const char* Name;
        std::string Text;
        std::string Expected;
    } texts[] = {
        {"play instruction", GameTexts::PlayInstruction, "Click token to flip"},
        {"build instruction", GameTexts::BuildInstruction,
         "Click to flip single tokens\rCaution - boards created in this manner may be "
         "unsovable!\rPress button again to re-enter play mode"},
        {"mode button in play mode", GameTexts::EnterBuildCaption, "Enter Build mode"},
        {"mode button in build mode", GameTexts::EnterPlayCaption, "Enter Play mode"},
        {"no solution", GameTexts::NoSolution, "No solution found"},
        {"window caption", WindowTexts::Caption, "Obverso"},
        {"size label", SourceText(WindowTexts::BoardSizeLabel), "Board size"},
        {"new random board", WindowTexts::NewBoardBtn, "New random  board"},
        {"restart", WindowTexts::ResetBtn, "Restart"},
        {"mode button in the layout", WindowTexts::ModeBtn, "Make a custom board"},
        {"new limited board", WindowTexts::New2Btn, "New board with max  moves to solve ="},
        {"auto solve", WindowTexts::SolveBtn, "Auto Solve"},
        {"status line", WindowTexts::StatusLine, "Obverso - turn every token to its white side"},
        {"grid's name", WindowTexts::BoardName, "Board"},
        {"list's name", WindowTexts::MovesListName, "Moves list"},
        {"help's name", WindowTexts::HelpName, "Help"},
        {"size box's name", SourceText(WindowTexts::SizeEditName), "Board size"},
        {"status bar's name", WindowTexts::StatusBarName, "Status bar"},
        {"moves box's name", WindowTexts::NbrMovesEditName, "Max moves to solve"},
        {"a white token, heard", WindowTexts::WhiteSide, "white"},
        {"a black token, heard", WindowTexts::BlackSide, "black"},
        {"context menu: undo", WindowTexts::UndoEntry, "Undo"},
        {"context menu: redo", WindowTexts::RedoEntry, "Redo"},
        {"context menu: copy", WindowTexts::CopyBoardEntry, "Copy board"},
        {"context menu: open", WindowTexts::OpenBoardEntry, "Open board from the clipboard"},
    };
    for (const auto& [name, text, expected] : texts) {
        EXPECT_EQ(text, expected) << name;
    }
    EXPECT_EQ(std::string(GameTexts::BuildInstruction).size(), 126u);
}

TEST(Texts, BuiltTextsReadExactly) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    const struct {
        std::string Text;
        std::string Expected;
    } texts[] = {
        {GameTexts::MovesCaption(0), "Moves: 0"},
        {GameTexts::MovesCaption(17), "Moves: 17"},
        {GameTexts::OnlyMovesFound(0), "Only 0 moves found."},
        {GameTexts::OnlyMovesFound(1), "Only 1 moves found."},
        {GameTexts::OnlyMovesFound(16), "Only 16 moves found."},
        {GameTexts::SolvedIn(0), "Solved in 0 moves"},
        {GameTexts::SolvedIn(1), "Solved in 1 moves"},
        {GameTexts::SolvedIn(42), "Solved in 42 moves"},
        // The cell counted from 1; two blanks before "Row:".
        {GameTexts::MoveLine(1, 0, 0), "Move 1: (Col:1  Row:1)"},
        {GameTexts::MoveLine(12, 9, 4), "Move 12: (Col:10  Row:5)"},
        // No column or row, however far out, overflows on its way to the text.
        {GameTexts::MoveLine(3, Max, Min), "Move 3: (Col:2147483648  Row:-2147483647)"},
        // A cell as a screen reader names it, counted from 1, with what it shows if anything.
        {WindowTexts::GridCellName(1, 2, WindowTexts::WhiteSide), "Column 2, row 3: white"},
        {WindowTexts::GridCellName(2, 3, ""), "Column 3, row 4"},
    };
    for (const auto& [text, expected] : texts) {
        EXPECT_EQ(text, expected);
    }
}

TEST(Texts, HelpReadsLineByLineWithItsTrailingBlanks) {
    const std::vector<std::string> expected = {
        "Tokens have a white side and a ",
        "black side.  ",
        "",
        "Objective is to turn all tokens so that ",
        "the white side is showing.  Each click ",
        "will turn over the clicked token plus ",
        "up to 4 adjoining adjoining tokens ",
        "located directly above, below, left or ",
        "right of the clicked token.",
        "",
        "Board size can range from 2 to 10 ",
        "tokens per side.  This version uses ",
        "linear algebra to quickly find a ",
        "solution if one exists.",
        "",
        "With thanks to everyone who played ",
        "the early boards and told us what ",
        "they found.",
    };
    std::vector<std::string> lines;
    std::string rest = WindowTexts::HelpText();
    for (std::size_t end; (end = rest.find('\n')) != std::string::npos; rest.erase(0, end + 1)) {
        lines.push_back(rest.substr(0, end));
    }
    lines.push_back(rest);
    EXPECT_EQ(lines, expected);
}

} // namespace
