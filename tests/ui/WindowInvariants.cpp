// The game's invariants over the main window: board, grid, captions, counter and list agree.
#include "WindowInvariants.h"

#include "BoardSize.h"
#include "DrawGrid.h"
#include "GameTexts.h"
#include "IntSpinBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <cstdint>

namespace WindowInvariants {
namespace {

// The window shows the game's '\r' line breaks as '\n'.
QString Shown(const char* gameText) {
    return QString::fromUtf8(gameText).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
QString Shown(const std::string& gameText) {
    // Passing c_str() on means the text ends at its first NUL, if it holds one.
    return Shown(gameText.c_str());
}

} // namespace

// Tokens come in reading order, row by row, so the token at (col, row) has index row * Size + col:
// on a 4 x 4 board, column 1 of row 2 is entry 9. Boards of different sizes give vectors of
// different lengths and so never compare equal.
std::vector<char> Tokens(const TBoard& board) {
    std::vector<char> tokens;
    for (int row = 0; row < board.Size; ++row) {
        for (int col = 0; col < board.Size; ++col) {
            tokens.push_back(board.TokenColor(col, row));
        }
    }
    return tokens;
}

std::string Printable(const QString& text) {
    std::string out;
    // The loop goes over UTF-8 bytes. Characters outside ASCII pass through whole, since no byte
    // of a multi-byte sequence equals a line break or a tab.
    for (const char c : text.toStdString()) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Printable(QPoint p) {
    return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
}

TBoardCodeReading ReadCode(const QString& text) {
    // The cut bounds how much of a huge clipboard is converted. Keeping one character more than
    // the limit leaves an overlong text overlong, so it isn't mistaken for a code that just fits.
    return ReadBoardCode(text.left(static_cast<qsizetype>(MaxBoardCodeInput) + 1).toStdString());
}

// Returns at the first rule that fails. The order matters: the later checks dereference the
// boards, divide by the size and compare token lists, relying on what the earlier ones
// established.
std::string Broken(TForm1& form) {
    const TGame& game = form.Game();
    if (Form1 != &form) {
        return "the global Form1 does not refer to the window";
    }
    const TBoard* board = game.CurrentBoard();
    const TBoard* start = game.CurrentStartBoard();
    if (board == nullptr || start == nullptr) {
        return "a board is missing";
    }
    const std::int32_t n = BoardSize;
    // Must come before the fitting check below, which divides by n.
    if (n < TBoard::MinSize || n > TBoard::MaxSize) {
        return "BoardSize is " + std::to_string(n);
    }
    if (board->Size != n || start->Size != n) {
        return "the boards have sizes " + std::to_string(board->Size) + " and " +
               std::to_string(start->Size) + " with BoardSize " + std::to_string(n);
    }
    const TDrawGrid& grid = *form.DrawGrid1;
    if (grid.ColCount() != n || grid.RowCount() != n) {
        return "the grid has " + std::to_string(grid.ColCount()) + " x " +
               std::to_string(grid.RowCount()) + " cells for a board of " + std::to_string(n);
    }
    // The ranges are half open: on a board of 4 the current cell's column and row run from 0 to 3.
    if (grid.Col() < 0 || grid.Col() >= n || grid.Row() < 0 || grid.Row() >= n) {
        return "the grid's current cell " + std::to_string(grid.Col()) + "," +
               std::to_string(grid.Row()) + " lies outside the board";
    }
    const int w = grid.DefaultColWidth();
    const int h = grid.DefaultRowHeight();
    const QSize fitted(GridFittedExtent(n, w, TDrawGrid::GridLineWidth, TDrawGrid::BorderWidth),
                       GridFittedExtent(n, h, TDrawGrid::GridLineWidth, TDrawGrid::BorderWidth));
    // For a board of 4 the cells are 265 / 4 - 2 = 64 pixels, and the outer side is 4 * 64 + 3
    // lines + 2 * 2 border = 263. The integer division drops the remainder, which is why the
    // fitted grid is often smaller than 265.
    if (w != LayoutGridSide / n - 2 || h != LayoutGridSide / n - 2 || grid.size() != fitted ||
        grid.pos() != GridOrigin) {
        return "the grid is not fitted to its cells: " + std::to_string(grid.width()) + "x" +
               std::to_string(grid.height()) + " at " + Printable(grid.pos()) + " with cells " +
               std::to_string(w) + "x" + std::to_string(h) + " for a board of " + std::to_string(n);
    }
    for (const TBoard* b : {board, start}) {
        for (int i = 0; i < TBoard::StoreSide; ++i) {
            // The store has a row and a column beyond the largest board, and these must stay 0 on
            // both boards whatever the current size is.
            if (b->Cells[TBoard::MaxSize][i] != 0 || b->Cells[i][TBoard::MaxSize] != 0) {
                return "a cell with an index of 10 was turned";
            }
            // The whole store is scanned, not just the n x n part in play; a cell may hold only 0
            // or 1.
            for (int j = 0; j < TBoard::StoreSide; ++j) {
                if (b->Cells[i][j] > 1) {
                    return "a cell holds " + std::to_string(b->Cells[i][j]);
                }
            }
        }
    }
    const std::string code = game.CurrentBoardCode();
    const TBoardCodeReading reading = ReadBoardCode(code);
    // A round trip: the code made from the board is read back, and must give the same size and the
    // same black tokens.
    if (reading.Error != TBoardCodeError::None || reading.Size != n ||
        reading.Black != TokenBits(*board)) {
        return "the board's code \"" + code + "\" does not read back as the board";
    }
    const std::int32_t count = game.CurrentMoveCount();
    if (count < 0) {
        return "MoveCount is " + std::to_string(count);
    }
    // isHidden() is true only for a label hidden itself, so a window not yet shown doesn't fail
    // here.
    if (form.MovesLbl->isHidden() ||
        form.MovesLbl->text() != Shown(GameTexts::MovesCaption(count))) {
        return "the counter label shows \"" + Printable(form.MovesLbl->text()) +
               "\" with MoveCount " + std::to_string(count);
    }
    const bool build = game.InBuildMode();
    // The button names the mode a click would enter, the instruction the mode the game is in: in
    // build mode the button carries the play caption.
    if (form.ModeBtn->text() !=
            Shown(Tr(build ? GameTexts::EnterPlayCaption : GameTexts::EnterBuildCaption)) ||
        form.Instruction->text() !=
            Shown(Tr(build ? GameTexts::BuildInstruction : GameTexts::PlayInstruction))) {
        return std::string("the captions do not match ") + (build ? "build" : "play") +
               " mode: \"" + Printable(form.ModeBtn->text()) + "\", \"" +
               Printable(form.Instruction->text()) + "\"";
    }
    if (build && Tokens(*start) != Tokens(*board)) {
        return "in build mode StartBoard differs from Board";
    }
    const std::int32_t typed = form.SizeEdit->Value();
    // A value outside the board sizes may differ from the board, such as the 1 of a 10 being
    // typed.
    if (typed >= TBoard::MinSize && typed <= TBoard::MaxSize && typed != n) {
        return "SizeEdit holds " + std::to_string(typed) + " but the board has size " +
               std::to_string(n);
    }
    // Checked in one direction only: while a solve runs, the cursor may be up or not.
    if (!game.SolveRunning() && QGuiApplication::overrideCursor() != nullptr) {
        return "the hourglass cursor is still up with no \"Auto Solve\" running";
    }
    const QRect bar(0, form.height() - StatusBarHeight, form.width(), StatusBarHeight);
    if (form.StatusBar1->geometry() != bar) {
        return "the status bar is not along the bottom edge";
    }
    return {};
}

// `before` has to be taken with Tokens() before the solve starts, as it is compared with the board
// afterwards.
std::string BrokenAfterSolve(TForm1& form, const std::vector<char>& before, bool noSolutionShown) {
    const TGame& game = form.Game();
    const TBoard& board = *game.CurrentBoard();
    const QListWidget& list = *form.ListBox1;
    if (game.InBuildMode()) {
        return "the game is still in build mode";
    }
    if (noSolutionShown) {
        if (list.count() != 0 || game.CurrentMoveCount() != 0 || Tokens(board) != before) {
            return "with no solution the list, the counter or the board changed: " +
                   std::to_string(list.count()) + " lines, count " +
                   std::to_string(game.CurrentMoveCount());
        }
        return {};
    }
    // The replay lists one line per move after the first.
    const int m = list.count() - 1;
    // An empty list gives m = -1 and stops here before item(0), which would be null, is
    // dereferenced. A solve of 5 moves leaves 6 lines, the first being the text for 5.
    if (m < 0 || list.item(0)->text() != Shown(GameTexts::SolvedIn(static_cast<std::size_t>(m)))) {
        return "the list does not begin with the solve's line for its moves and no message said "
               "there was no solution";
    }
    const std::vector<char> white(before.size(), 'W');
    // The last line must be the current one, except when m is 0 and the list holds just its
    // heading line.
    if (Tokens(board) != white || game.CurrentMoveCount() != m || list.count() != m + 1 ||
        (m > 0 && list.currentRow() != m)) {
        return "a replay of " + std::to_string(m) + " moves left the counter at " +
               std::to_string(game.CurrentMoveCount()) + ", " + std::to_string(list.count()) +
               " lines (current " + std::to_string(list.currentRow()) + ") and a board " +
               (Tokens(board) == white ? "" : "not ") + "all white";
    }
    return {};
}

std::string UnexpectedMessage(TForm1& form, const QString& text) {
    if (text == Shown(Tr(GameTexts::NoSolution))) {
        return {};
    }
    // A limited board that fell short names the count it reached, which is not the one asked.
    for (int reached = 0; reached <= BoardSize * BoardSize; ++reached) {
        // Each possible count is turned into its message and compared, so no number has to be
        // parsed from the text. A 4 x 4 board tries 0 to 16.
        if (text == Shown(GameTexts::OnlyMovesFound(reached)) &&
            reached != form.NbrMovesEdit->Value()) {
            return {};
        }
    }
    // Ctrl+V with no good code on the clipboard says what is wrong with it.
    const TBoardCodeReading pasted = ReadCode(QGuiApplication::clipboard()->text());
    // The clipboard is read at the time of this call, so it must still hold what was pasted when
    // the message came up.
    if (pasted.Error != TBoardCodeError::None && text == Shown(GameTexts::BadBoardCode(pasted))) {
        return {};
    }
    return "unexpected message \"" + Printable(text) + "\" with NbrMovesEdit at " +
           std::to_string(form.NbrMovesEdit->Value());
}

} // namespace WindowInvariants
