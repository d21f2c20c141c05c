// The board record: N x N two-sided tokens, its move list and its turning rules.
#pragma once

#include <cstdint>
#include <vector>

// One press of a token, named by its column and row counted from 0 at the top left.
struct TBoardMove {
    std::int32_t Col = 0;
    std::int32_t Row = 0;

    friend bool operator==(const TBoardMove&, const TBoardMove&) = default;
};

// The tokens of an N x N board and the moves the solver found for it.
//
// The operations test no index: callers keep Col and Row inside 0..Size-1 and the size
// inside 2..10. The store is one larger each way than the largest board, and the cells
// with an index of 10 stay 0 for the whole life of the board.
class TBoard {
public:
    static constexpr int StoreSide = 11;
    static constexpr int MinSize = 2;
    static constexpr int MaxSize = 10;

    explicit TBoard(std::int32_t size);
    virtual ~TBoard();

    TBoard(const TBoard&) = delete;
    TBoard& operator=(const TBoard&) = delete;

    // Every token white and the move list empty; the size stays.
    void Clear();
    // An exact copy of the source: size, all 11 x 11 cells and the move list.
    void Assign(const TBoard& source);
    // Turns the one token at (Col, Row): build mode.
    void FlipToken(std::int32_t Col, std::int32_t Row);
    // Turns the token at (Col, Row) and each of its orthogonal neighbours inside the board.
    void MakeMove(std::int32_t Col, std::int32_t Row);
    // 'W' when the token shows its white side, 'B' when it shows its black side.
    char TokenColor(std::int32_t Col, std::int32_t Row) const;

    // [Col][Row]: 1 = white side up, 0 = black side up.
    std::uint8_t Cells[StoreSide][StoreSide] = {};
    std::uint8_t Size = 0;
    std::vector<TBoardMove> Moves;
};
