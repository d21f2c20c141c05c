// SolveBoard against the brute-force oracle of the tests, on the same boards, for every size.
#include "BoardSize.h"
#include "Oracle.h"
#include "Solver.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int BoardsPerSize = 64;

enum class TKind { Random, Scrambled };

// Random: every token drawn at random, so most boards of sizes 4, 5 and 9 are unsolvable.
// Scrambled: random moves from all white, always solvable: the full search over free columns.
std::vector<std::unique_ptr<TBoard>> MakeBoards(int size, TKind kind) {
    std::mt19937_64 random(static_cast<std::uint64_t>(size) * 2 +
                           (kind == TKind::Scrambled ? 1 : 0));
    std::uniform_int_distribution<int> cell(0, size - 1);
    std::vector<std::unique_ptr<TBoard>> boards;
    for (int i = 0; i < BoardsPerSize; ++i) {
        auto board = std::make_unique<TBoard>(size);
        if (kind == TKind::Scrambled) {
            for (int move = 0; move < 3 * size; ++move) {
                board->MakeMove(cell(random), cell(random));
            }
        } else {
            for (int col = 0; col < size; ++col) {
                for (int row = 0; row < size; ++row) {
                    board->Cells[col][row] = static_cast<std::uint8_t>(random() & 1U);
                }
            }
        }
        boards.push_back(std::move(board));
    }
    return boards;
}

template <TKind Kind> void BM_SolveBoard(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    auto boards = MakeBoards(size, Kind);
    BoardSize = size;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolveBoard(*boards[i]));
        i = (i + 1) % boards.size();
    }
}

template <TKind Kind> void BM_Oracle(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto boards = MakeBoards(size, Kind);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(OracleSolve(*boards[i]));
        i = (i + 1) % boards.size();
    }
}

BENCHMARK(BM_SolveBoard<TKind::Random>)->Name("SolveBoard/Random")->DenseRange(2, 10);
BENCHMARK(BM_Oracle<TKind::Random>)->Name("Oracle/Random")->DenseRange(2, 10);
BENCHMARK(BM_SolveBoard<TKind::Scrambled>)->Name("SolveBoard/Scrambled")->DenseRange(2, 10);
BENCHMARK(BM_Oracle<TKind::Scrambled>)->Name("Oracle/Scrambled")->DenseRange(2, 10);

} // namespace
