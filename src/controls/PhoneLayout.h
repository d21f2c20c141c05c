// The page's layout for a finger: the same controls as the window's, laid out anew where the
// viewport has no room for the window at its own size. Each control's place is a rule, for
// portrait and for landscape, with its font and its target size; the page's build writes it
// as CSS. The window's own layout is WindowLayout's.
#pragma once

#include "GridGeometry.h"
#include "WindowLayout.h"

#include <algorithm>
#include <cstdint>

// Where a control goes: its row, counted from 1 at the top, its place in reading order, and
// its share of the row's width, in twelfths. The board in landscape goes in Row LeftColumn: a
// column of its own at the left, as high as the viewport.
struct TPhonePlace {
    std::int32_t Row;
    std::int32_t Order;
    std::int32_t Share;
};

struct TPhoneControl {
    TControlId Id;
    TPhonePlace Portrait;
    TPhonePlace Landscape;
    std::int32_t FontPixels;
    // The least height of the control's box, 0 for none: what a finger aims at gets at least
    // Target, the move list room for a few lines.
    std::int32_t TargetPixels;
};

namespace PhoneLayout {
// Viewports narrower or shorter than this, in CSS pixels, get this layout; larger ones the
// window at its own size.
inline constexpr std::int32_t SwitchWidth = WindowLayout::ClientWidth;
inline constexpr std::int32_t SwitchHeight = WindowLayout::ClientHeight;
// The shares of a row's width are twelfths.
inline constexpr std::int32_t Columns = 12;
// Round the page and between any two controls, so between any two targets too.
inline constexpr std::int32_t Margin = 8;
inline constexpr std::int32_t Target = 48;
inline constexpr std::int32_t FontPixels = 16;
inline constexpr std::int32_t ListLinePixels = 24;
inline constexpr std::int32_t ListLines = 6;
// A spin box shows its down and up buttons as squares of Target at either side of its field,
// SpinGap from it; the field is a target too.
inline constexpr std::int32_t SpinGap = Margin;
inline constexpr std::int32_t SpinMinWidth = 3 * Target + 2 * SpinGap;
// The message box's and the context menu's text.
inline constexpr std::int32_t MessageFontPixels = FontPixels;
inline constexpr std::int32_t MenuFontPixels = FontPixels;

// Landscape, with the board at the left, is for viewports at least 3:2 and wide enough for the
// board of the smallest phone held so (320 high) and the rest of the window beside it, at
// least SideMinWidth wide; other viewports get portrait, with the board on top.
inline constexpr std::int32_t SideMinWidth = 232;
inline constexpr std::int32_t SmallPhone = 320;
inline constexpr std::int32_t LandscapeMinWidth =
    3 * Margin + SmallPhone - 2 * Margin + SideMinWidth;
inline constexpr std::int32_t LandscapeAspectWidth = 3;
inline constexpr std::int32_t LandscapeAspectHeight = 2;

inline constexpr std::int32_t LeftColumn = 0;

using enum TControlId;
// clang-format off
inline constexpr TPhoneControl Controls[] = {
    // Id, portrait {row, order, share}, landscape {row, order, share}, font pixels, target
    {DrawGrid1,    {1, 0, Columns}, {LeftColumn, 0, 0}, FontPixels, 0},
    {MovesLbl,     {2, 1, 5},       {1, 1, Columns},    FontPixels, 0},
    {Instruction,  {2, 2, 7},       {2, 2, Columns},    FontPixels, 0},
    {SolveBtn,     {3, 3, 6},       {3, 3, 6},          FontPixels, Target},
    {ResetBtn,     {3, 4, 6},       {3, 4, 6},          FontPixels, Target},
    {NewBoardBtn,  {4, 5, 6},       {4, 5, 6},          FontPixels, Target},
    {ModeBtn,      {4, 6, 6},       {4, 6, 6},          FontPixels, Target},
    {Label1,       {5, 7, 5},       {5, 7, Columns},    FontPixels, 0},
    {SizeEdit,     {5, 8, 7},       {6, 8, Columns},    FontPixels, Target},
    {New2Btn,      {6, 9, 5},       {7, 9, Columns},    FontPixels, Target},
    {NbrMovesEdit, {6, 10, 7},      {8, 10, Columns},   FontPixels, Target},
    {ListBox1,     {7, 11, Columns}, {9, 11, Columns},  FontPixels, ListLines * ListLinePixels + 2},
    {Memo1,        {8, 12, Columns}, {10, 12, Columns}, FontPixels, Target},
    {StatusBar1,   {9, 13, Columns}, {11, 13, Columns}, FontPixels, 0},
};
// clang-format on

constexpr bool IsPhone(std::int32_t width, std::int32_t height) {
    return width < SwitchWidth || height < SwitchHeight;
}

constexpr bool IsLandscape(std::int32_t width, std::int32_t height) {
    return IsPhone(width, height) && width >= LandscapeMinWidth &&
           width * LandscapeAspectHeight >= height * LandscapeAspectWidth;
}

// The board's outer side, its border included: in portrait as wide as the viewport less its
// margins, and no higher than the viewport; in landscape as high as the viewport less its
// margins, leaving the side its width.
constexpr std::int32_t BoardSide(std::int32_t width, std::int32_t height) {
    return IsLandscape(width, height)
               ? std::min(height - 2 * Margin, width - 3 * Margin - SideMinWidth)
               : std::min(width - 2 * Margin, height - 2 * Margin);
}

// The width the rows have: the viewport's less its margins, and in landscape less the board.
constexpr std::int32_t RowWidth(std::int32_t width, std::int32_t height) {
    return IsLandscape(width, height) ? width - 3 * Margin - BoardSide(width, height)
                                      : width - 2 * Margin;
}

// The width of a share of a row, the margins between its twelfths included, in whole pixels.
constexpr std::int32_t ShareWidth(std::int32_t share, std::int32_t rowWidth) {
    return share * (rowWidth - (Columns - 1) * Margin) / Columns + (share - 1) * Margin;
}

// The side of a cell of a board of n x n cells on a board of the given outer side, at one
// device pixel to the CSS pixel: the lines between cells keep one pixel.
constexpr std::int32_t CellSide(std::int32_t boardSide, std::int32_t n) {
    const std::int32_t client = boardSide - 2 * BoardGridBorderWidth;
    return (client - (n - 1) * BoardGridLineWidth) / n;
}
} // namespace PhoneLayout
