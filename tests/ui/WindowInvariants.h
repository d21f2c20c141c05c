// The game's invariants over the main window, for any window test to check after its input.
#pragma once

#include "Board.h"
#include "BoardCode.h"
#include "Form1.h"
#include "UiTestSupport.h"

#include <QString>

#include <string>
#include <vector>

namespace WindowInvariants {

// The N x N tokens of a board, to compare boards and to see a board unchanged.
std::vector<char> Tokens(const TBoard& board);

// A window text on one report line: line breaks and tabs show escaped.
std::string Printable(const QString& text);
std::string Printable(QPoint p);

// Empty while the window and the game agree with each other; otherwise what is broken. Holds
// at any moment the window handles input, also between two steps of "Auto Solve".
std::string Broken(TForm1& form);

// What an "Auto Solve" that no input disturbed leaves: the board cleared, the counter and the
// list at the solution's length; or, when "No solution found" was shown, the board as it was
// before. Empty when it holds.
std::string BrokenAfterSolve(TForm1& form, const std::vector<char>& before, bool noSolutionShown);

// A text as the window reads it for a board code, from the clipboard or the command line.
TBoardCodeReading ReadCode(const QString& text);

// Empty when `text` is a message the game may show now: "No solution found", "Only m moves
// found." with m a possible count other than the one asked for, or what is wrong with the code
// on the clipboard.
std::string UnexpectedMessage(TForm1& form, const QString& text);

} // namespace WindowInvariants
