// The window's own fixed texts: its caption, the controls' layout captions, the help text,
// the status line and the names a screen reader gives the controls.
#pragma once

#include "DecimalText.h"
#include "Translation.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace WindowTexts {
inline constexpr const char* Caption = N_("Obverso");

// Layout captions. The two blanks in "New random  board" and "max  moves" belong to them.
// The label has little room; the size box's name, which a screen reader speaks, has none of
// its own to fit, so the two are translated apart.
inline constexpr const char* BoardSizeLabel = NC_("size label", "Board size");
inline constexpr const char* NewBoardBtn = N_("New random  board");
inline constexpr const char* ResetBtn = N_("Restart");
inline constexpr const char* ModeBtn = N_("Make a custom board");
inline constexpr const char* New2Btn = N_("New board with max  moves to solve =");
inline constexpr const char* SolveBtn = N_("Auto Solve");

// The help text beside the board, its lines as the box breaks them; the blanks at the line
// ends belong to the text. A translation breaks its lines where the box needs them.
inline constexpr const char* Help = N_("Tokens have a white side and a \n"
                                       "black side.  \n"
                                       "\n"
                                       "Objective is to turn all tokens so that \n"
                                       "the white side is showing.  Each click \n"
                                       "will turn over the clicked token plus \n"
                                       "up to 4 adjoining adjoining tokens \n"
                                       "located directly above, below, left or \n"
                                       "right of the clicked token.\n"
                                       "\n"
                                       "Board size can range from 2 to 10 \n"
                                       "tokens per side.  This version uses \n"
                                       "linear algebra to quickly find a \n"
                                       "solution if one exists.\n"
                                       "\n"
                                       "With thanks to everyone who played \n"
                                       "the early boards and told us what \n"
                                       "they found.");

// The help text as the box shows it, in the language in use.
inline const char* HelpText() {
    return Tr(Help);
}

// The window's context menu: its entries, each shown with its key.
inline constexpr const char* UndoEntry = N_("Undo");
inline constexpr const char* RedoEntry = N_("Redo");
inline constexpr const char* CopyBoardEntry = N_("Copy board");
inline constexpr const char* OpenBoardEntry = N_("Open board from the clipboard");
// The Ctrl key's name in the page's menu, as the desktop's toolkit writes it in the language
// ("Strg" in German): the window's own menu has the toolkit's.
inline constexpr const char* ControlKeyName = NC_("key", "Ctrl");

// The message box's one button.
inline constexpr const char* MessageOk = N_("OK");

// The one line of the status bar.
inline constexpr const char* StatusLine = N_("Obverso - turn every token to its white side");

// What a screen reader calls the controls that show no caption of their own.
inline constexpr const char* BoardName = N_("Board");
inline constexpr const char* MovesListName = N_("Moves list");
inline constexpr const char* HelpName = N_("Help");
inline constexpr const char* SizeEditName = NC_("size box's name", "Board size");
inline constexpr const char* StatusBarName = N_("Status bar");
inline constexpr const char* NbrMovesEditName = N_("Max moves to solve");

// What a screen reader calls a spin box's two arrow buttons, after the spin box's own name.
inline constexpr const char* SpinUpName = N_("%s up");
inline constexpr const char* SpinDownName = N_("%s down");

// The names of a spin box's arrow buttons, from the box's own name.
inline std::string SpinButtonName(std::string_view boxName, bool up) {
    return Format(Tr(up ? SpinUpName : SpinDownName), {boxName});
}

// What a screen reader hears a token show, after the cell's place.
inline constexpr const char* WhiteSide = N_("white");
inline constexpr const char* BlackSide = N_("black");

// What a screen reader hears a cell show, from the token there: 'W', 'B', or none.
inline std::string TokenSideName(char side) {
    return side == 'W' ? Tr(WhiteSide) : side == 'B' ? Tr(BlackSide) : std::string();
}

// The grid's column and row headers a screen reader names, counted from 1.
inline constexpr const char* ColumnHeader = N_("Column %s");
inline constexpr const char* RowHeader = N_("Row %s");

// A column's or a row's header name, from its index counted from 0. Widened first, so that no
// index can overflow on the way.
inline std::string HeaderName(const char* header, std::int32_t index) {
    return Format(Tr(header), {DecimalText(std::int64_t{index} + 1)});
}

// "Column 2, row 3: black": a cell's place counted from 1, then what it shows when known.
// Widened first, so that no index can overflow on the way.
inline std::string GridCellName(std::int32_t ACol, std::int32_t ARow, std::string_view text) {
    const std::string col = DecimalText(std::int64_t{ACol} + 1);
    const std::string row = DecimalText(std::int64_t{ARow} + 1);
    return text.empty() ? Format(Tr(N_("Column %s, row %s")), {col, row})
                        : Format(Tr(N_("Column %s, row %s: %s")), {col, row, text});
}

// The buttons the page's layout for a finger adds: undo and redo, named as the menu's entries,
// and share, with what it says for a moment once it has shared the board's link or copied it.
inline constexpr const char* UndoBtn = UndoEntry;
inline constexpr const char* RedoBtn = RedoEntry;
inline constexpr const char* ShareBtn = N_("Share");
inline constexpr const char* SharedNotice = N_("Shared");
inline constexpr const char* CopiedNotice = N_("Link copied");
} // namespace WindowTexts
