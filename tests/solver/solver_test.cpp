// The solver against worked cases and the brute-force oracle, at every size.
#include "BoardSize.h"
#include "Oracle.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using TMoves = std::vector<TBoardMove>;

// A list that no solve returns, to see whether a solve replaced or kept the list.
const TMoves Sentinel = {{7, 7}, {0, 9}, {3, 1}};

std::string Show(const TMoves& moves) {
    std::string text;
    for (const TBoardMove& move : moves) {
        text += "(" + std::to_string(move.Col) + "," + std::to_string(move.Row) + ")";
    }
    return text;
}

bool AllWhite(const TBoard& board) {
    for (int col = 0; col < board.Size; ++col) {
        for (int row = 0; row < board.Size; ++row) {
            if (board.Cells[col][row] != 1) {
                return false;
            }
        }
    }
    return true;
}

bool SameCells(const TBoard& a, const TBoard& b) {
    return std::memcmp(a.Cells, b.Cells, sizeof a.Cells) == 0;
}

// Solves the board as the game does: BoardSize first, then the board in play.
bool Solve(TBoard& board) {
    BoardSize = board.Size;
    return SolveBoard(board);
}

// Solves the board and checks everything a solve promises against the oracle: solvable exactly
// when the oracle finds a solution; then the oracle's preferred solution of the fewest presses,
// in reading order, which clears the board; otherwise the list untouched. Cells never change.
// Returns whether the solver found a solution.
bool CheckAgainstOracle(TBoard& board) {
    const TOracleAnswer expected = OracleSolve(board);
    TBoard before(board.Size);
    before.Assign(board);
    board.Moves = Sentinel;

    const bool solved = Solve(board);

    EXPECT_EQ(solved, expected.Solvable);
    EXPECT_TRUE(SameCells(board, before));
    if (!solved) {
        EXPECT_EQ(board.Moves, Sentinel);
        return false;
    }
    if (!expected.Solvable) {
        return true;
    }
    EXPECT_EQ(static_cast<int>(board.Moves.size()), expected.Fewest);
    EXPECT_EQ(board.Moves, expected.Preferred)
        << "got " << Show(board.Moves) << ", want " << Show(expected.Preferred);
    for (std::size_t i = 1; i < board.Moves.size(); ++i) {
        const TBoardMove& a = board.Moves[i - 1];
        const TBoardMove& b = board.Moves[i];
        EXPECT_TRUE(a.Row < b.Row || (a.Row == b.Row && a.Col < b.Col))
            << "not in reading order: " << Show(board.Moves);
    }
    TBoard played(board.Size);
    played.Assign(board);
    for (const TBoardMove& move : board.Moves) {
        if (move.Col < 0 || move.Col >= board.Size || move.Row < 0 || move.Row >= board.Size) {
            ADD_FAILURE() << "move outside the board: " << Show(board.Moves);
            return true;
        }
        played.MakeMove(move.Col, move.Row);
    }
    EXPECT_TRUE(AllWhite(played)) << Show(board.Moves);
    return true;
}

// Fixed unless OBVERSO_TEST_SEED names another, so that a failure can be replayed.
std::uint64_t BaseSeed() {
    if (const char* text = std::getenv("OBVERSO_TEST_SEED")) {
        return std::strtoull(text, nullptr, 10);
    }
    return 20240611;
}

struct TWorkedCase {
    const char* Name;
    int Size;
    std::vector<TBoardMove> BlackTokens; // turned one by one from all white
    std::vector<TBoardMove> MadeByMoves; // then these moves made
    bool Solvable;
    TMoves Expected;
};

TEST(Solver, WorkedCases) {
    const TWorkedCase cases[] = {
        {"2x2 one corner", 2, {{0, 0}}, {}, true, {{0, 0}, {1, 0}, {0, 1}}},
        {"2x2 all black",
         2,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
         {},
         true,
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"3x3 centre", 3, {{1, 1}}, {}, true, {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}},
        {"3x3 corner", 3, {{0, 0}}, {}, true, {{0, 0}, {2, 0}, {2, 1}, {0, 2}, {1, 2}}},
        {"3x3 reading order", 3, {}, {{0, 1}, {2, 0}}, true, {{2, 0}, {0, 1}}},
        {"4x4 one corner", 4, {{0, 0}}, {}, false, {}},
        {"5x5 one corner", 5, {{0, 0}}, {}, false, {}},
        {"4x4 tie-break",
         4,
         {{2, 0}, {1, 1}, {1, 2}, {1, 3}},
         {},
         true,
         // candidate 2; candidate 8, {(0,0), (1,0), (0,2), (0,3)}, has as few and comes later
         {{2, 1}, {2, 2}, {3, 2}, {2, 3}}},
    };
    for (const TWorkedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoard board(c.Size);
        for (const TBoardMove& cell : c.BlackTokens) {
            board.FlipToken(cell.Col, cell.Row);
        }
        for (const TBoardMove& move : c.MadeByMoves) {
            board.MakeMove(move.Col, move.Row);
        }
        TBoard before(c.Size);
        before.Assign(board);
        board.Moves = Sentinel;

        EXPECT_EQ(Solve(board), c.Solvable);
        EXPECT_EQ(board.Moves, c.Solvable ? c.Expected : Sentinel) << Show(board.Moves);
        EXPECT_TRUE(SameCells(board, before));
    }
}

TEST(Solver, AllWhiteNeedsNoMoves) {
    for (int size = TBoard::MinSize; size <= TBoard::MaxSize; ++size) {
        TBoard board(size);
        board.Moves = Sentinel;
        EXPECT_TRUE(Solve(board)) << size;
        EXPECT_TRUE(board.Moves.empty()) << size;
    }
}

// Every board of sizes 2 to 4. The solvable ones are those whose equations' constants vanish on
// the free columns: all of 2 x 2 and 3 x 3, and one in 16 of 4 x 4 (four free columns).
TEST(Solver, EveryBoardUpToFourByFourMatchesTheOracle) {
    const int expectedSolvable[] = {0, 0, 16, 512, 65536 / 16};
    for (int size = 2; size <= 4; ++size) {
        const int cells = size * size;
        int solvable = 0;
        for (std::uint32_t pattern = 0; pattern < (1U << cells); ++pattern) {
            TBoard board(size);
            for (int i = 0; i < cells; ++i) {
                board.Cells[i % size][i / size] = static_cast<std::uint8_t>((pattern >> i) & 1U);
            }
            SCOPED_TRACE("size " + std::to_string(size) + " pattern " + std::to_string(pattern));
            solvable += CheckAgainstOracle(board) ? 1 : 0;
            if (::testing::Test::HasFailure()) {
                return; // one board is enough to look at
            }
        }
        EXPECT_EQ(solvable, expectedSolvable[size]) << size;
    }
}

// Random boards of every size, interleaved so that each solve follows one of another size:
// uniformly random tokens (mostly unsolvable at sizes 4, 5 and 9) and boards scrambled by random
// moves (always solvable, which is what reaches the search over free columns).
TEST(Solver, RandomBoardsOfEverySizeMatchTheOracle) {
    const std::uint64_t base = BaseSeed();
    for (int i = 0; i < 60; ++i) {
        for (int size = TBoard::MinSize; size <= TBoard::MaxSize; ++size) {
            for (const bool scrambled : {false, true}) {
                const std::uint64_t seed = base + static_cast<std::uint64_t>(i) * 100 +
                                           static_cast<std::uint64_t>(size) * 2 +
                                           (scrambled ? 1 : 0);
                SCOPED_TRACE("seed " + std::to_string(seed) + " size " + std::to_string(size) +
                             (scrambled ? " scrambled" : " random"));
                std::mt19937_64 random(seed);
                TBoard board(size);
                std::uniform_int_distribution<int> cell(0, size - 1);
                if (scrambled) {
                    for (int move = 0; move < 3 * size; ++move) {
                        board.MakeMove(cell(random), cell(random));
                    }
                } else {
                    for (int col = 0; col < size; ++col) {
                        for (int row = 0; row < size; ++row) {
                            board.Cells[col][row] = static_cast<std::uint8_t>(random() & 1U);
                        }
                    }
                }
                const bool solved = CheckAgainstOracle(board);
                EXPECT_TRUE(solved || !scrambled) << "a scrambled board is always solvable";
                if (::testing::Test::HasFailure()) {
                    return;
                }
            }
        }
    }
}

TEST(Solver, FailedSolveKeepsTheEarlierMoves) {
    TBoard board(4);
    board.MakeMove(1, 1);
    board.MakeMove(3, 0);
    ASSERT_TRUE(Solve(board));
    const TMoves solved = board.Moves;
    EXPECT_EQ(solved, (TMoves{{3, 0}, {1, 1}}));

    // One token turned more: unsolvable, as the 4 x 4 board with a lone black corner is.
    board.FlipToken(0, 0);
    TBoard before(4);
    before.Assign(board);
    EXPECT_FALSE(Solve(board));
    EXPECT_EQ(board.Moves, solved);
    EXPECT_TRUE(SameCells(board, before));
}

// The solver takes the size from BoardSize alone, so a board of another size is a caller's
// fault: a debug build stops there. A release build solves on as told; the sizes are chosen so
// that this stays inside the board's storage.
TEST(SolverDeathTest, ABoardOfAnotherSizeThanBoardSizeStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TBoard board(4);
    BoardSize = 5;
    EXPECT_DEBUG_DEATH(SolveBoard(board), "board.Size == BoardSize");
    BoardSize = 4;
}

} // namespace
