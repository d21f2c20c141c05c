// The grid's cell geometry: where a column or row starts, which one a pixel lies on, and the
// outer extent that shows every column or row whole. Free of any toolkit, so every front end and
// the fake view place, pick and fit alike.
#pragma once

#include <cstdint>

// A cell of the grid, column first, both counted from 0 at the top left.
struct TGridCoord {
    std::int32_t Col = 0;
    std::int32_t Row = 0;

    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A point in the grid's client area: origin at the top left inside the border.
struct TGridPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const TGridPoint&, const TGridPoint&) = default;
};

// A cell's rectangle in the grid's client area. Right and Bottom lie just outside the cell,
// so the cell covers x in [Left, Right) and y in [Top, Bottom).
struct TCellRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    constexpr std::int32_t Width() const { return Right - Left; }
    constexpr std::int32_t Height() const { return Bottom - Top; }

    friend bool operator==(const TCellRect&, const TCellRect&) = default;
};

// The grid's bounds. With every count, cell side and line width inside them, each pixel
// coordinate and each fitted extent below stays far inside a 32-bit int: at most
// MaxCount * (MaxCellSide + MaxLineWidth) + 2 * MaxBorder, about ten million.
inline constexpr std::int32_t GridMaxCount = 1000;
inline constexpr std::int32_t GridMaxCellSide = 10000;
inline constexpr std::int32_t GridMaxLineWidth = 100;
inline constexpr std::int32_t GridMaxBorder = 100;

// The board grid's one-pixel lines between cells and its 2-pixel border on every side.
inline constexpr std::int32_t BoardGridLineWidth = 1;
inline constexpr std::int32_t BoardGridBorderWidth = 2;

// The pixels from the start of one cell to the start of the next: the side and the line after it.
constexpr std::int32_t GridPitch(std::int32_t side, std::int32_t line) {
    return side + line;
}

// The first pixel of column or row number index, counted from the client origin.
constexpr std::int32_t GridCellStart(std::int32_t index, std::int32_t side, std::int32_t line) {
    return index * GridPitch(side, line);
}

// The column or row that a client pixel at or after the origin lies on; the pixels of a line
// belong to the cell before it. With no pitch at all every pixel lies on the first cell.
constexpr std::int32_t GridCellIndexAt(std::int32_t pixel, std::int32_t side, std::int32_t line) {
    const std::int32_t pitch = GridPitch(side, line);
    return pitch > 0 ? pixel / pitch : 0;
}

// The outer extent at which count cells of side pixels show whole: each with the line after
// it except the last, whose line falls outside, and a border of border pixels at both ends.
constexpr std::int32_t GridFittedExtent(std::int32_t count, std::int32_t side, std::int32_t line,
                                        std::int32_t border) {
    return GridCellStart(count, side, line) - line + 2 * border;
}

static_assert(GridFittedExtent(GridMaxCount, GridMaxCellSide, GridMaxLineWidth, GridMaxBorder) <
                  INT32_MAX / 2,
              "the grid's bounds keep its pixels inside an int");
