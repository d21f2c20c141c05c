// The window's own fixed texts: its caption, the controls' layout captions, the help text,
// the status line and the names a screen reader gives the controls.
#pragma once

#include "DecimalText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace WindowTexts {
inline constexpr const char* Caption = "Obverso";

// Layout captions. The two blanks in "New random  board" and "max  moves" belong to them.
inline constexpr const char* BoardSizeLabel = "Board size";
inline constexpr const char* NewBoardBtn = "New random  board";
inline constexpr const char* ResetBtn = "Restart";
inline constexpr const char* ModeBtn = "Make a custom board";
inline constexpr const char* New2Btn = "New board with max  moves to solve =";
inline constexpr const char* SolveBtn = "Auto Solve";

// The help text beside the board, one string per line; the blanks at the line ends belong to
// the text.
inline constexpr const char* HelpLines[] = {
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

// The help text as the box shows it: its lines, each after the first on a new line.
inline std::string HelpText() {
    std::string text = HelpLines[0];
    for (std::size_t i = 1; i < std::size(HelpLines); ++i) {
        text += '\n';
        text += HelpLines[i];
    }
    return text;
}

// The window's context menu: its entries, each shown with its key.
inline constexpr const char* UndoEntry = "Undo";
inline constexpr const char* RedoEntry = "Redo";
inline constexpr const char* CopyBoardEntry = "Copy board";
inline constexpr const char* OpenBoardEntry = "Open board from the clipboard";

// The one line of the status bar.
inline constexpr const char* StatusLine = "Obverso - turn every token to its white side";

// What a screen reader calls the controls that show no caption of their own.
inline constexpr const char* BoardName = "Board";
inline constexpr const char* MovesListName = "Moves list";
inline constexpr const char* HelpName = "Help";
inline constexpr const char* SizeEditName = "Board size";
inline constexpr const char* StatusBarName = "Status bar";
inline constexpr const char* NbrMovesEditName = "Max moves to solve";

// What a screen reader hears a token show, after the cell's place.
inline constexpr const char* WhiteSide = "white";
inline constexpr const char* BlackSide = "black";

// "Column 2, row 3: black": a cell's place counted from 1, then what it shows when known.
// Widened first, so that no index can overflow on the way.
inline std::string GridCellName(std::int32_t ACol, std::int32_t ARow, std::string_view text) {
    std::string name = "Column " + DecimalText(std::int64_t{ACol} + 1) + ", row " +
                       DecimalText(std::int64_t{ARow} + 1);
    if (!text.empty()) {
        name += ": ";
        name += text;
    }
    return name;
}
} // namespace WindowTexts
