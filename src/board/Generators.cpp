// The two board generators: a random scramble and a board of at most K distinct moves.
#include "Generators.h"

#include <array>

namespace {
constexpr std::int32_t ScrambleBase = 900;
constexpr std::int32_t ScrambleSpread = 9;
constexpr int DrawsPerMove = 100;
} // namespace

void RandomScramble(TBoard& board, TRandomSource& random) {
    board.Clear();
    const std::int32_t size = board.Size;
    const std::int32_t count = ScrambleBase + random.Draw(ScrambleSpread);
    for (std::int32_t i = 0; i < count; ++i) {
        // The row is drawn before the column.
        const std::int32_t row = random.Draw(size);
        const std::int32_t col = random.Draw(size);
        board.MakeMove(col, row);
    }
}

std::int32_t LimitedScramble(TBoard& board, std::int32_t requested, TRandomSource& random) {
    board.Clear();
    const std::int32_t size = board.Size;
    const std::int32_t cellCount = size * size;
    // One flag per cell, index Row * Size + Col, fresh for every call.
    std::array<bool, TBoard::MaxSize * TBoard::MaxSize> pressedCell{};
    std::int32_t pressed = 0;
    // Once every cell is pressed the remaining moves cannot press anything, so a huge
    // request ends as soon as the last free cell is taken.
    for (std::int32_t move = 0; move < requested && pressed < cellCount; ++move) {
        for (int draw = 0; draw < DrawsPerMove; ++draw) {
            const std::int32_t index = random.Draw(cellCount);
            if (!pressedCell[static_cast<std::size_t>(index)]) {
                pressedCell[static_cast<std::size_t>(index)] = true;
                board.MakeMove(index % size, index / size);
                ++pressed;
                break;
            }
        }
    }
    return pressed;
}
