// The board's turning rules, copying and clearing.
#include "Board.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using TCell = std::pair<int, int>;

// The cells that differ between two boards, as (Col, Row).
std::set<TCell> Diff(const TBoard& a, const TBoard& b) {
    std::set<TCell> cells;
    for (int col = 0; col < TBoard::StoreSide; ++col) {
        for (int row = 0; row < TBoard::StoreSide; ++row) {
            if (a.Cells[col][row] != b.Cells[col][row]) {
                cells.insert({col, row});
            }
        }
    }
    return cells;
}

bool AllWhite(const TBoard& board) {
    for (int col = 0; col < board.Size; ++col) {
        for (int row = 0; row < board.Size; ++row) {
            if (board.TokenColor(col, row) != 'W') {
                return false;
            }
        }
    }
    return true;
}

TEST(Board, NewBoardIsWhiteWithItsSizeAndNoMoves) {
    for (int size = TBoard::MinSize; size <= TBoard::MaxSize; ++size) {
        const TBoard board(size);
        EXPECT_EQ(board.Size, size);
        EXPECT_TRUE(AllWhite(board)) << size;
        EXPECT_TRUE(board.Moves.empty());
        // The store's row and column of index 10 stay 0 from creation on.
        for (int i = 0; i < TBoard::StoreSide; ++i) {
            EXPECT_EQ(board.Cells[10][i], 0);
            EXPECT_EQ(board.Cells[i][10], 0);
        }
    }
}

struct TMoveCase {
    int Size;
    TCell Press;
    std::set<TCell> Turned;
};

TEST(Board, MoveTurnsTheTokenAndItsNeighboursInsideTheBoard) {
    const TMoveCase cases[] = {
        {2, {0, 0}, {{0, 0}, {1, 0}, {0, 1}}},
        {2, {1, 1}, {{1, 1}, {0, 1}, {1, 0}}},
        {10, {9, 9}, {{9, 9}, {8, 9}, {9, 8}}},
        {10, {0, 5}, {{0, 5}, {1, 5}, {0, 6}, {0, 4}}},
        {10, {4, 4}, {{4, 4}, {5, 4}, {3, 4}, {4, 5}, {4, 3}}},
        {3, {2, 0}, {{2, 0}, {1, 0}, {2, 1}}},
    };
    for (const auto& c : cases) {
        TBoard board(c.Size);
        const TBoard fresh(c.Size);
        board.MakeMove(c.Press.first, c.Press.second);
        EXPECT_EQ(Diff(board, fresh), c.Turned) << "size " << c.Size;
        for (const auto& [col, row] : c.Turned) {
            EXPECT_EQ(board.TokenColor(col, row), 'B');
        }
    }
}

TEST(Board, TurnsUndoThemselvesAndMovesCommute) {
    TBoard a(5);
    TBoard b(5);
    const TBoard fresh(5);
    a.MakeMove(1, 2);
    a.MakeMove(1, 2);
    a.FlipToken(3, 3);
    a.FlipToken(3, 3);
    EXPECT_TRUE(Diff(a, fresh).empty());

    a.MakeMove(0, 0);
    a.MakeMove(1, 0);
    b.MakeMove(1, 0);
    b.MakeMove(0, 0);
    EXPECT_TRUE(Diff(a, b).empty());
    EXPECT_FALSE(Diff(a, fresh).empty());
}

TEST(Board, FlipTokenTurnsOneCellOnly) {
    TBoard board(4);
    const TBoard fresh(4);
    board.FlipToken(1, 2);
    EXPECT_EQ(Diff(board, fresh), (std::set<TCell>{{1, 2}}));
    EXPECT_EQ(board.TokenColor(1, 2), 'B');
    board.FlipToken(1, 2);
    EXPECT_EQ(board.TokenColor(1, 2), 'W');
}

TEST(Board, TurningLeavesTheMoveListAlone) {
    TBoard board(4);
    board.Moves = {{1, 2}, {3, 0}};
    board.MakeMove(2, 2);
    board.FlipToken(0, 0);
    EXPECT_EQ(board.Moves, (std::vector<TBoardMove>{{1, 2}, {3, 0}}));
    EXPECT_EQ(board.Size, 4);
}

TEST(Board, ClearWhitensEveryTokenAndEmptiesTheMoves) {
    TBoard board(6);
    board.MakeMove(2, 3);
    board.FlipToken(5, 5);
    board.Moves = {{0, 0}};
    board.Clear();
    EXPECT_TRUE(AllWhite(board));
    EXPECT_TRUE(board.Moves.empty());
    EXPECT_EQ(board.Size, 6);
}

TEST(Board, AssignCopiesEverythingAndSharesNothing) {
    TBoard source(5);
    source.MakeMove(1, 1);
    source.FlipToken(4, 0);
    const std::vector<TBoardMove> seven = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 4}, {0, 3}, {2, 2}};
    source.Moves = seven;

    TBoard copy(5);
    copy.Moves = {{4, 4}};
    copy.Assign(source);
    EXPECT_TRUE(Diff(copy, source).empty());
    EXPECT_EQ(copy.Moves, seven);
    EXPECT_EQ(copy.Size, 5);

    source.Moves.clear();
    source.MakeMove(3, 3);
    EXPECT_EQ(copy.Moves, seven);
    EXPECT_EQ(copy.TokenColor(3, 3), 'W');
    source.Moves = {{1, 1}};
    EXPECT_EQ(copy.Moves, seven);

    copy.Assign(TBoard(5));
    EXPECT_TRUE(copy.Moves.empty());
    EXPECT_TRUE(AllWhite(copy));
}

} // namespace
