// The page's layout for a finger: the same controls as the window's, and buttons for the
// commands a finger has no key for, laid out anew wherever the main pointer is a finger or the
// viewport has no room for the window at its own size. Each control's place is a rule, for
// portrait and for landscape, with its font and its target size; the page's build writes it
// as CSS. What each kind of screen gets is Screens, at the end. The window's own layout is
// WindowLayout's.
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

// The commands of the buttons only the layout for a finger has: the window's Ctrl+Z, Ctrl+Y,
// and the board's link shared, or copied as Ctrl+C copies it.
enum class TFingerCommand : std::int32_t {
    Undo,
    Redo,
    Share,
};

struct TFingerButton {
    TFingerCommand Command;
    const char* Name;
    // Its caption, which a screen reader reads as its name too.
    const char* Caption;
    TPhonePlace Portrait;
    TPhonePlace Landscape;
};

namespace PhoneLayout {
// Viewports narrower or shorter than this, in CSS pixels, get this layout whatever the
// pointer; larger ones the window at its own size unless the main pointer is a finger.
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

// The board and the counter with the main commands (undo, redo, share, Auto Solve, Restart, New
// random board, the mode) show on the first screen together: in landscape they stand in a
// column at least SideMinWidth wide beside the board, in portrait the board leaves them
// CommandsRoom below it, at least the counter's row and three rows of targets with their
// margins.
inline constexpr std::int32_t SideMinWidth = 232;
inline constexpr std::int32_t CommandsRoom = SideMinWidth + Margin;
static_assert(CommandsRoom >= 4 * Target + 4 * Margin, "the commands' rows fit below the board");
// Landscape is for the viewports where its board is the larger: a board beside the column has
// h - 2 Margin or w - 3 Margin - SideMinWidth, one above the rows w - 2 Margin or
// h - 2 Margin - CommandsRoom. With CommandsRoom = SideMinWidth + Margin, landscape's is the
// larger exactly from a square viewport on, which a media query can ask.
inline constexpr std::int32_t LandscapeAspectWidth = 1;
inline constexpr std::int32_t LandscapeAspectHeight = 1;

inline constexpr std::int32_t LeftColumn = 0;

using enum TControlId;
// clang-format off
inline constexpr TPhoneControl Controls[] = {
    // Id, portrait {row, order, share}, landscape {row, order, share}, font pixels, target
    {DrawGrid1,    {1, 0, Columns},  {LeftColumn, 0, 0}, FontPixels, 0},
    {MovesLbl,     {2, 1, 5},        {1, 1, Columns},    FontPixels, 0},
    {Instruction,  {2, 2, 7},        {2, 2, Columns},    FontPixels, 0},
    {SolveBtn,     {4, 6, 6},        {4, 6, 6},          FontPixels, Target},
    {ResetBtn,     {4, 7, 6},        {4, 7, 6},          FontPixels, Target},
    {NewBoardBtn,  {5, 8, 6},        {5, 8, 6},          FontPixels, Target},
    {ModeBtn,      {5, 9, 6},        {5, 9, 6},          FontPixels, Target},
    {Label1,       {6, 10, 5},       {6, 10, Columns},   FontPixels, 0},
    {SizeEdit,     {6, 11, 7},       {7, 11, Columns},   FontPixels, Target},
    {New2Btn,      {7, 12, 5},       {8, 12, Columns},   FontPixels, Target},
    {NbrMovesEdit, {7, 13, 7},       {9, 13, Columns},   FontPixels, Target},
    {ListBox1,     {8, 14, Columns}, {10, 14, Columns},  FontPixels, ListLines * ListLinePixels + 2},
    {Memo1,        {9, 15, Columns}, {11, 15, Columns},  FontPixels, Target},
    {StatusBar1,   {10, 16, Columns}, {12, 16, Columns}, FontPixels, 0},
};

// The finger's own buttons, below the counter, each a target of FontPixels text. In the Tab
// chain they follow the board, whose steps they take back and forth.
inline constexpr TFingerButton Buttons[] = {
    // command, name, caption, portrait {row, order, share}, landscape {row, order, share}
    {TFingerCommand::Undo,  "UndoBtn",  WindowTexts::UndoBtn,  {3, 3, 4}, {3, 3, 4}},
    {TFingerCommand::Redo,  "RedoBtn",  WindowTexts::RedoBtn,  {3, 4, 4}, {3, 4, 4}},
    {TFingerCommand::Share, "ShareBtn", WindowTexts::ShareBtn, {3, 5, 4}, {3, 5, 4}},
};
// clang-format on

// Whether the viewport has no room for the window at its own size.
constexpr bool IsPhone(std::int32_t width, std::int32_t height) {
    return width < SwitchWidth || height < SwitchHeight;
}

// The layout a viewport gets, by its size and whether its main pointer is a finger (CSS's
// pointer: coarse). A mouse's window keeps its pixels, with a touch screen besides or not.
enum class TScreenLayout : std::int32_t {
    Window,
    FingerPortrait,
    FingerLandscape,
};

constexpr TScreenLayout LayoutFor(std::int32_t width, std::int32_t height, bool finger) {
    if (!finger && !IsPhone(width, height)) {
        return TScreenLayout::Window;
    }
    return width * LandscapeAspectHeight >= height * LandscapeAspectWidth
               ? TScreenLayout::FingerLandscape
               : TScreenLayout::FingerPortrait;
}

// Whether a viewport in the layout for a finger has it in landscape.
constexpr bool IsLandscape(std::int32_t width, std::int32_t height) {
    return LayoutFor(width, height, true) == TScreenLayout::FingerLandscape;
}

// The board's outer side, its border included: in portrait as wide as the viewport less its
// margins, and leaving the commands their room below it; in landscape as high as the
// viewport less its margins, leaving the column beside it its width.
constexpr std::int32_t BoardSide(std::int32_t width, std::int32_t height) {
    return IsLandscape(width, height)
               ? std::min(height - 2 * Margin, width - 3 * Margin - SideMinWidth)
               : std::min(width - 2 * Margin, height - 2 * Margin - CommandsRoom);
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

// The side of a cell of a board of n x n cells on a board of the given outer side, in CSS
// pixels: the lines between cells keep one pixel, and a cell at least one. The page sizes
// its board's cells by it.
constexpr std::int32_t CellSide(std::int32_t boardSide, std::int32_t n) {
    const std::int32_t client = boardSide - 2 * BoardGridBorderWidth;
    return n < 1 ? 1 : std::max((client - (n - 1) * BoardGridLineWidth) / n, 1);
}

// What each kind of screen gets: the devices the layout is made for, in CSS pixels, and
// whether the main pointer is a finger. The tests read them; the page's switch is the rule of
// LayoutFor, written as its media queries.
struct TScreenKind {
    const char* Name;
    std::int32_t Width;
    std::int32_t Height;
    bool Finger;
    TScreenLayout Gets;
};

using enum TScreenLayout;
// clang-format off
inline constexpr TScreenKind Screens[] = {
    {"small phone",                 320,  568,  true,  FingerPortrait},
    {"phone",                       390,  844,  true,  FingerPortrait},
    {"large phone",                 412,  915,  true,  FingerPortrait},
    {"phone turned",                844,  390,  true,  FingerLandscape},
    {"small phone turned",          568,  320,  true,  FingerLandscape},
    {"tablet",                      768,  1024, true,  FingerPortrait},
    {"tablet turned",               1024, 768,  true,  FingerLandscape},
    {"large tablet",                1024, 1366, true,  FingerPortrait},
    {"laptop with a touch screen",  1280, 800,  false, Window},
    {"desktop",                     1920, 1080, false, Window},
    {"laptop at 200 % zoom",        640,  400,  false, FingerLandscape},
    {"browser window",              600,  500,  false, FingerLandscape},
    {"browser window",              698,  600,  false, FingerLandscape},
    {"browser window",              550,  400,  false, FingerLandscape},
    {"browser window",              480,  320,  false, FingerLandscape},
    {"narrow browser window",       500,  640,  false, FingerPortrait},
    {"window's own size",           699,  452,  false, Window},
};
// clang-format on
} // namespace PhoneLayout
