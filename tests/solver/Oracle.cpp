// A brute-force solver to check the real one: every top-row press chased down.
#include "Oracle.h"

#include <cstdint>

std::vector<int> FreeColumns(int size) {
    switch (size) {
    case 4:
        return {3, 2, 1, 0};
    case 5:
        return {4, 3};
    case 9:
        return {8, 7, 6, 5, 4, 3, 2, 1};
    default:
        return {};
    }
}

namespace {

constexpr int Side = TBoard::MaxSize;

struct TGrid {
    std::uint8_t Black[Side][Side] = {}; // [Row][Col]
    std::uint8_t Pressed[Side][Side] = {};
    int Count = 0;
};

void Press(TGrid& grid, int size, int col, int row) {
    grid.Pressed[row][col] = 1;
    ++grid.Count;
    grid.Black[row][col] ^= 1;
    if (col > 0) {
        grid.Black[row][col - 1] ^= 1;
    }
    if (col < size - 1) {
        grid.Black[row][col + 1] ^= 1;
    }
    if (row > 0) {
        grid.Black[row - 1][col] ^= 1;
    }
    if (row < size - 1) {
        grid.Black[row + 1][col] ^= 1;
    }
}

unsigned CandidateNumber(const TGrid& grid, int size, const std::vector<int>& freeColumns) {
    unsigned number = 0;
    for (std::size_t digit = 0; digit < freeColumns.size(); ++digit) {
        number |= static_cast<unsigned>(grid.Pressed[size - 1][freeColumns[digit]]) << digit;
    }
    return number;
}

} // namespace

TOracleAnswer OracleSolve(const TBoard& board) {
    const int size = board.Size;
    TGrid start;
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            start.Black[row][col] = board.Cells[col][row] == 0 ? 1 : 0;
        }
    }
    const std::vector<int> freeColumns = FreeColumns(size);

    TOracleAnswer answer;
    TGrid best;
    unsigned bestNumber = 0;
    for (unsigned top = 0; top < (1U << size); ++top) {
        TGrid grid = start;
        for (int col = 0; col < size; ++col) {
            if ((top >> col) & 1U) {
                Press(grid, size, col, 0);
            }
        }
        for (int row = 1; row < size; ++row) {
            for (int col = 0; col < size; ++col) {
                if (grid.Black[row - 1][col] != 0) {
                    Press(grid, size, col, row);
                }
            }
        }
        bool clear = true;
        for (int col = 0; col < size; ++col) {
            clear = clear && grid.Black[size - 1][col] == 0;
        }
        if (!clear) {
            continue;
        }
        const unsigned number = CandidateNumber(grid, size, freeColumns);
        if (!answer.Solvable || grid.Count < best.Count ||
            (grid.Count == best.Count && number < bestNumber)) {
            answer.Solvable = true;
            best = grid;
            bestNumber = number;
        }
    }
    if (answer.Solvable) {
        answer.Fewest = best.Count;
        for (int row = 0; row < size; ++row) {
            for (int col = 0; col < size; ++col) {
                if (best.Pressed[row][col] != 0) {
                    answer.Preferred.push_back({col, row});
                }
            }
        }
    }
    return answer;
}
