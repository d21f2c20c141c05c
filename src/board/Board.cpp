// The board: its cells, its two turning rules and copying.
#include "Board.h"

#include <cassert>
#include <cstring>

TBoard::TBoard(std::int32_t size) : Size(static_cast<std::uint8_t>(size)) {
    assert(size >= MinSize && size <= MaxSize);
    Clear();
}

TBoard::~TBoard() {
    Moves.clear();
}

void TBoard::Clear() {
    // Whitens the largest board whatever the size; the cells with an index of 10 are left alone.
    for (int col = 0; col < MaxSize; ++col) {
        for (int row = 0; row < MaxSize; ++row) {
            Cells[col][row] = 1;
        }
    }
    Moves.clear();
}

void TBoard::Assign(const TBoard& source) {
    Size = source.Size;
    std::memcpy(Cells, source.Cells, sizeof Cells);
    Moves = source.Moves;
}

void TBoard::FlipToken(std::int32_t Col, std::int32_t Row) {
    assert(Col >= 0 && Col < StoreSide && Row >= 0 && Row < StoreSide);
    Cells[Col][Row] ^= 1;
}

void TBoard::MakeMove(std::int32_t Col, std::int32_t Row) {
    const std::int32_t last = Size - 1;
    FlipToken(Col, Row);
    if (Col < last) {
        FlipToken(Col + 1, Row);
    }
    if (Col > 0) {
        FlipToken(Col - 1, Row);
    }
    if (Row < last) {
        FlipToken(Col, Row + 1);
    }
    if (Row > 0) {
        FlipToken(Col, Row - 1);
    }
}

char TBoard::TokenColor(std::int32_t Col, std::int32_t Row) const {
    assert(Col >= 0 && Col < StoreSide && Row >= 0 && Row < StoreSide);
    return Cells[Col][Row] != 0 ? 'W' : 'B';
}
