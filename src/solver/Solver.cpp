// The fewest-moves solver: chase equations over GF(2), elimination, and every solution counted.
#include "Solver.h"

#include "BoardSize.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Room for boards of up to 200 tokens per side; the game's boards have at most 10, so only the
// first N x N cells (N + 1 entries, N equations) of each table are ever touched.
constexpr std::int32_t MaxSide = 200;
constexpr std::int32_t MaxCells = MaxSide * MaxSide;

// Scratch storage, rebuilt by every call. Row-major: cell (Col, Row) is at Row * N + Col, so
// ascending index is reading order.
std::uint8_t BoardGrid[MaxCells];                // 1 = white side up, 0 = black
std::uint8_t EquationRows[MaxSide][MaxSide + 1]; // coefficients of y_0..y_{N-1}, then constant
const std::uint8_t* PivotRows[MaxSide];          // slot c: the equation led by column c, or none
std::int32_t FreeCount;                          // columns whose slot is empty
std::uint8_t FreeValues[MaxSide];                // [0] belongs to the right-most free column
std::uint8_t BestPresses[MaxCells];              // 1 = press: the best solution so far

// Storage of a single call, kept here rather than on the stack because of its capacity.
std::uint8_t ChaseGrid[MaxCells];
std::uint8_t TrialPresses[MaxCells];

// Black value of a cell of the board being solved.
inline std::uint8_t Black(std::int32_t n, std::int32_t col, std::int32_t row) {
    return BoardGrid[row * n + col] ^ 1U;
}

void CopyBoard(const TBoard& board, std::int32_t n) {
    for (std::int32_t row = 0; row < n; ++row) {
        for (std::int32_t col = 0; col < n; ++col) {
            BoardGrid[row * n + col] = board.Cells[col][row];
        }
    }
}

// Equation k: press the top-row cell (k, 0) on an all-white board and chase the black tokens
// down to the bottom row. The tokens left black there say which bottom-row presses undo that
// press; the constant collects the board's black value under every cell the chase pressed.
void BuildEquations(std::int32_t n) {
    const auto toggle = [n](std::int32_t col, std::int32_t row) { ChaseGrid[row * n + col] ^= 1U; };
    for (std::int32_t k = 0; k < n; ++k) {
        std::memset(ChaseGrid, 0, static_cast<std::size_t>(n * n));
        if (k >= 1) {
            toggle(k - 1, 0);
        }
        toggle(k, 0);
        if (k <= n - 2) {
            toggle(k + 1, 0);
        }
        toggle(k, 1);
        std::uint8_t constant = Black(n, k, 0);
        for (std::int32_t row = 0; row <= n - 2; ++row) {
            for (std::int32_t col = 0; col < n; ++col) {
                if (ChaseGrid[row * n + col] == 0) {
                    continue;
                }
                // Press (col, row + 1); the token at (col, row) is never read again.
                if (col >= 1) {
                    toggle(col - 1, row + 1);
                }
                toggle(col, row + 1);
                if (col <= n - 2) {
                    toggle(col + 1, row + 1);
                }
                if (row <= n - 3) {
                    toggle(col, row + 2);
                }
                constant ^= Black(n, col, row + 1);
            }
        }
        std::uint8_t* equation = EquationRows[k];
        std::memcpy(equation, &ChaseGrid[(n - 1) * n], static_cast<std::size_t>(n));
        equation[n] = constant;
    }
}

// Gaussian elimination with the lowest column first. Returns true when some equation reduced
// to 0 = 1, that is, when the board has no solution.
bool EliminateEquations(std::int32_t n) {
    bool inconsistent = false;
    FreeCount = n;
    for (std::int32_t c = 0; c < n; ++c) {
        PivotRows[c] = nullptr;
    }
    for (std::int32_t k = 0; k < n; ++k) {
        std::uint8_t* equation = EquationRows[k];
        std::int32_t c = 0;
        for (;;) {
            while (c < n && equation[c] == 0) {
                ++c;
            }
            if (c == n) {
                if (equation[n] != 0) {
                    inconsistent = true;
                }
                break;
            }
            if (PivotRows[c] == nullptr) {
                PivotRows[c] = equation;
                --FreeCount;
                break;
            }
            const std::uint8_t* pivot = PivotRows[c];
            for (std::int32_t j = 0; j <= n; ++j) {
                equation[j] ^= pivot[j];
            }
            ++c;
        }
    }
    return inconsistent;
}

// Fills the press grid from the free values: the bottom row by back substitution, then each row
// above it so that the token directly below each of its cells ends white.
void ExpandSolution(std::int32_t n, std::uint8_t* presses) {
    std::uint8_t* bottom = presses + (n - 1) * n;
    std::int32_t f = 0;
    for (std::int32_t c = n - 1; c >= 0; --c) {
        const std::uint8_t* equation = PivotRows[c];
        if (equation == nullptr) {
            bottom[c] = FreeValues[f];
            ++f;
            continue;
        }
        std::uint8_t value = equation[n];
        for (std::int32_t j = c + 1; j < n; ++j) {
            value ^= equation[j] & bottom[j];
        }
        bottom[c] = value;
    }
    for (std::int32_t row = n - 2; row >= 0; --row) {
        const std::uint8_t* below = presses + (row + 1) * n;
        const std::uint8_t* twoBelow = row + 2 <= n - 1 ? presses + (row + 2) * n : nullptr;
        for (std::int32_t col = n - 1; col >= 0; --col) {
            std::uint8_t value = Black(n, col, row + 1) ^ below[col];
            if (col >= 1) {
                value ^= below[col - 1];
            }
            if (col <= n - 2) {
                value ^= below[col + 1];
            }
            if (twoBelow != nullptr) {
                value ^= twoBelow[col];
            }
            presses[row * n + col] = value;
        }
    }
}

std::uint64_t LoadWord(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The number of 1s in a press grid. Each byte is 0 or 1, so the sum of the eight bytes of a word
// fits in a byte and the multiplication gathers it in the top one.
std::int32_t CountPresses(std::int32_t cells, const std::uint8_t* presses) {
    std::uint64_t count = 0;
    std::int32_t i = 0;
    for (; i + 8 <= cells; i += 8) {
        count += (LoadWord(presses + i) * 0x0101010101010101ULL) >> 56;
    }
    for (; i < cells; ++i) {
        count += presses[i];
    }
    return static_cast<std::int32_t>(count);
}

void XorInto(std::int32_t cells, std::uint8_t* target, const std::uint8_t* source) {
    std::int32_t i = 0;
    for (; i + 8 <= cells; i += 8) {
        const std::uint64_t word = LoadWord(target + i) ^ LoadWord(source + i);
        std::memcpy(target + i, &word, sizeof word);
    }
    for (; i < cells; ++i) {
        target[i] ^= source[i];
    }
}

// Storage of a single call: for each free digit i, how the presses change when counting on
// toggles digits 0..i. Grows to the largest board seen and is overwritten by every call.
std::vector<std::uint8_t> StepChanges;

// Tries every value of the free columns, counting up from all unpressed, and keeps the first
// candidate with the fewest presses. Returns that count.
//
// The expansion is affine in the free values, so a candidate differs from the one before it by
// a fixed grid for each digit at which the counting stops: rather than expanding each of the
// 2^FreeCount candidates afresh (256 grids at size 9), expand once per free column and then
// step from candidate to candidate by one XOR, in the same order and with the same winner.
std::int32_t FindFewestPresses(std::int32_t n) {
    const std::int32_t cells = n * n;
    for (std::int32_t i = 0; i < FreeCount; ++i) {
        FreeValues[i] = 0;
    }
    ExpandSolution(n, BestPresses);
    std::int32_t bestCount = CountPresses(cells, BestPresses);
    if (FreeCount == 0) {
        return bestCount;
    }

    StepChanges.resize(static_cast<std::size_t>(FreeCount) * static_cast<std::size_t>(cells));
    for (std::int32_t i = 0; i < FreeCount; ++i) {
        std::uint8_t* change = StepChanges.data() + static_cast<std::size_t>(i) * cells;
        FreeValues[i] = 1;
        ExpandSolution(n, change);
        FreeValues[i] = 0;
        XorInto(cells, change, BestPresses); // what digit i alone changes
        if (i > 0) {
            XorInto(cells, change, change - cells); // and digits 0..i-1 with it
        }
    }

    std::memcpy(TrialPresses, BestPresses, static_cast<std::size_t>(cells));
    for (;;) {
        std::int32_t i = 0;
        while (i < FreeCount) {
            FreeValues[i] ^= 1U;
            if (FreeValues[i] != 0) {
                break;
            }
            ++i;
        }
        if (i == FreeCount) {
            break; // wrapped back to 0
        }
        XorInto(cells, TrialPresses, StepChanges.data() + static_cast<std::size_t>(i) * cells);
        const std::int32_t count = CountPresses(cells, TrialPresses);
        if (count < bestCount) {
            bestCount = count;
            std::memcpy(BestPresses, TrialPresses, static_cast<std::size_t>(cells));
        }
    }
    return bestCount;
}

} // namespace

bool SolveBoard(TBoard& board) {
    // The size comes from BoardSize alone; a board of another size would be read and given
    // moves outside its cells.
    assert(board.Size == BoardSize);
    const std::int32_t n = BoardSize;
    CopyBoard(board, n);
    BuildEquations(n);
    const bool inconsistent = EliminateEquations(n);
    if (inconsistent) {
        return false;
    }
    const std::int32_t bestCount = FindFewestPresses(n);
    board.Moves.clear();
    board.Moves.reserve(static_cast<std::size_t>(bestCount));
    for (std::int32_t i = 0; i < n * n; ++i) {
        if (BestPresses[i] != 0) {
            board.Moves.push_back({i % n, i / n});
        }
    }
    return true;
}
