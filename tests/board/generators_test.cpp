// The generators' draws, their bounds and the boards they make.
#include "Generators.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

namespace {

// Records every draw; answers from a script first, then from a seeded generator.
class TRecordingRandom : public TRandomSource {
public:
    explicit TRecordingRandom(std::deque<std::int32_t> script = {}) : Script(std::move(script)) {
        TRandomSource::Seed(12345);
    }
    void Seed(std::uint64_t) override {}
    std::int32_t Draw(std::int32_t n) override {
        std::int32_t value;
        if (!Script.empty()) {
            value = Script.front();
            Script.pop_front();
        } else {
            value = TRandomSource::Draw(n);
        }
        EXPECT_GE(value, 0);
        EXPECT_LT(value, n);
        Draws.push_back({n, value});
        return value;
    }

    struct TDraw {
        std::int32_t N;
        std::int32_t Value;
    };
    std::deque<std::int32_t> Script;
    std::vector<TDraw> Draws;
};

bool SameTokens(const TBoard& a, const TBoard& b) {
    for (int col = 0; col < a.Size; ++col) {
        for (int row = 0; row < a.Size; ++row) {
            if (a.TokenColor(col, row) != b.TokenColor(col, row)) {
                return false;
            }
        }
    }
    return true;
}

TEST(RandomScramble, MakesNineHundredToNineHundredEightMovesInsideTheBoard) {
    for (std::int32_t extra : {0, 8}) {
        for (int size : {2, 4, 10}) {
            TRecordingRandom random({extra});
            TBoard board(size);
            board.Moves = {{0, 0}};
            RandomScramble(board, random);

            ASSERT_EQ(random.Draws.front().N, 9);
            const std::size_t moves = 900 + static_cast<std::size_t>(extra);
            ASSERT_EQ(random.Draws.size(), 1 + 2 * moves);
            // Replaying the drawn cells (row drawn first) on a white board gives the same board.
            TBoard replay(size);
            for (std::size_t i = 0; i < moves; ++i) {
                const auto& row = random.Draws[1 + 2 * i];
                const auto& col = random.Draws[2 + 2 * i];
                EXPECT_EQ(row.N, size);
                EXPECT_EQ(col.N, size);
                replay.MakeMove(col.Value, row.Value);
            }
            EXPECT_TRUE(SameTokens(board, replay));
            EXPECT_TRUE(board.Moves.empty());
        }
    }
}

TEST(RandomScramble, StartsFromAWhiteBoard) {
    TRecordingRandom first;
    TRecordingRandom second;
    TBoard dirty(3);
    dirty.MakeMove(1, 1);
    TBoard clean(3);
    RandomScramble(dirty, first);
    RandomScramble(clean, second);
    EXPECT_TRUE(SameTokens(dirty, clean));
}

TEST(LimitedScramble, NothingRequestedPressesNothing) {
    for (std::int32_t requested : {0, -3, std::numeric_limits<std::int32_t>::min()}) {
        TRecordingRandom random;
        TBoard board(4);
        board.MakeMove(2, 2);
        EXPECT_EQ(LimitedScramble(board, requested, random), 0);
        EXPECT_TRUE(SameTokens(board, TBoard(4)));
        EXPECT_TRUE(random.Draws.empty());
    }
}

TEST(LimitedScramble, OneRequestPressesOneCross) {
    TRecordingRandom random;
    TBoard board(5);
    EXPECT_EQ(LimitedScramble(board, 1, random), 1);
    ASSERT_EQ(random.Draws.size(), 1u);
    EXPECT_EQ(random.Draws[0].N, 25);
    TBoard expected(5);
    expected.MakeMove(random.Draws[0].Value % 5, random.Draws[0].Value / 5);
    EXPECT_TRUE(SameTokens(board, expected));
}

TEST(LimitedScramble, AMoveGivesUpAfterOneHundredDrawsOnPressedCells) {
    // Move 1 presses cell 0; move 2 draws cell 0 a hundred times and presses nothing;
    // move 3 presses cell 3, the bottom right of a 2 x 2 board.
    std::deque<std::int32_t> script = {0};
    script.insert(script.end(), 100, 0);
    script.push_back(3);
    TRecordingRandom random(script);
    TBoard board(2);
    EXPECT_EQ(LimitedScramble(board, 3, random), 2);
    EXPECT_EQ(random.Draws.size(), 102u);
    TBoard expected(2);
    expected.MakeMove(0, 0);
    expected.MakeMove(1, 1);
    EXPECT_TRUE(SameTokens(board, expected));
}

TEST(LimitedScramble, AHugeRequestPressesEveryCellOnceAndStops) {
    for (int size : {2, 3, 4, 10}) {
        TRecordingRandom random;
        TBoard board(size);
        const std::int32_t pressed =
            LimitedScramble(board, std::numeric_limits<std::int32_t>::max(), random);
        EXPECT_EQ(pressed, size * size);
        // Every cell pressed once: corners and inner cells turned an odd number of times.
        for (int col = 0; col < size; ++col) {
            for (int row = 0; row < size; ++row) {
                const bool border = col == 0 || row == 0 || col == size - 1 || row == size - 1;
                const bool corner = (col == 0 || col == size - 1) && (row == 0 || row == size - 1);
                const char expected = (!border || corner) ? 'B' : 'W';
                EXPECT_EQ(board.TokenColor(col, row), expected)
                    << size << ": " << col << "," << row;
            }
        }
        // The call stopped at the draw that pressed the last free cell.
        const std::int32_t last = random.Draws.back().Value;
        for (std::size_t i = 0; i + 1 < random.Draws.size(); ++i) {
            ASSERT_NE(random.Draws[i].Value, last);
        }
    }
}

TEST(LimitedScramble, EachCallStartsWithFreshFlags) {
    // The second call may press cell 2 again although the first one pressed it.
    TRecordingRandom random({2, 2});
    TBoard board(3);
    EXPECT_EQ(LimitedScramble(board, 1, random), 1);
    EXPECT_EQ(LimitedScramble(board, 1, random), 1);
    TBoard expected(3);
    expected.MakeMove(2, 0);
    EXPECT_TRUE(SameTokens(board, expected));
    EXPECT_EQ(random.Draws.size(), 2u);
}

} // namespace
