// The main window's layout: each control's place, font, colours, tab stop, caption and name.
#pragma once

#include "Colors.h"
#include "WindowTexts.h"

#include <cstdint>
#include <optional>

// The controls of the main window, in the order in which the layout creates them.
enum class TControlId : std::int32_t {
    Instruction,
    Label1,
    MovesLbl,
    DrawGrid1,
    ListBox1,
    NewBoardBtn,
    ResetBtn,
    Memo1,
    ModeBtn,
    SizeEdit,
    StatusBar1,
    New2Btn,
    NbrMovesEdit,
    SolveBtn,
};

enum class TControlKind : std::int32_t {
    Label,
    Grid,
    ListBox,
    Button,
    TextBox,
    SpinBox,
    StatusBar,
};

// One row of the layout. Places are pixels of the window's client area; colours left empty
// are the desktop's own (its button face, window text, base and so on).
struct TControlLayout {
    TControlId Id;
    const char* Name;
    TControlKind Kind;
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Width;
    std::int32_t Height;
    // Font height in pixels, and whether bold.
    std::int32_t FontPixels;
    bool Bold;
    std::optional<TRgb> Ground;
    std::optional<TRgb> TextColor;
    // The place in the Tab chain, from 0; -1 for a control that never takes the focus.
    std::int32_t TabOrder;
    // The caption or text the layout gives; the game replaces some before the window shows.
    const char* Caption;
    // What a screen reader calls a control that shows no caption of its own; null for one that
    // is named by its caption, which the game may change (the mode button's, say).
    const char* AccessibleName;
    // Whether it shows from the start.
    bool Visible;
};

namespace WindowLayout {
inline constexpr const char* FontFamily = "Liberation Sans";
// The window's own font height; controls without a font of their own take it.
inline constexpr std::int32_t FontPixels = 11;
inline constexpr std::int32_t ClientWidth = 699;
inline constexpr std::int32_t ClientHeight = 452;
// The status bar keeps this height along the bottom edge, however the window is sized.
inline constexpr std::int32_t StatusBarHeight = 19;
// The list box's lines.
inline constexpr std::int32_t ListLineHeight = 13;

using enum TControlId;
using enum TControlKind;
// clang-format off
inline constexpr TControlLayout Controls[] = {
    // Id, name, kind, left, top, width, height, font pixels, bold, ground, text colour,
    // tab order, caption, accessible name, visible
    {Instruction, "Instruction", Label, 256, 16, 433, 73, 13, true, {}, {}, -1,
     nullptr, nullptr, true},
    {Label1, "Label1", Label, 16, 328, 49, 13, FontPixels, false, {}, {}, -1,
     WindowTexts::BoardSizeLabel, nullptr, true},
    {MovesLbl, "MovesLbl", Label, 536, 120, 72, 20, 16, true, {}, {}, -1,
     "Moves: 0", nullptr, false},
    {DrawGrid1, "DrawGrid1", Grid, 256, 120, 265, 265, FontPixels, false, clGreen, {}, 0,
     nullptr, WindowTexts::BoardName, true},
    {ListBox1, "ListBox1", ListBox, 536, 152, 153, 233, FontPixels, false, {}, {}, 1,
     nullptr, WindowTexts::MovesListName, true},
    {NewBoardBtn, "NewBoardBtn", Button, 8, 395, 105, 25, FontPixels, false, {}, {}, 2,
     WindowTexts::NewBoardBtn, nullptr, true},
    {ResetBtn, "ResetBtn", Button, 128, 356, 97, 25, FontPixels, false, {}, {}, 3,
     WindowTexts::ResetBtn, nullptr, true},
    // The help box keeps black text on its yellow whatever the desktop's theme.
    {Memo1, "Memo1", TextBox, 8, 8, 225, 297, 13, false, clYellow, clBlack, 4,
     nullptr, WindowTexts::HelpName, true},
    {ModeBtn, "ModeBtn", Button, 128, 395, 201, 25, FontPixels, false, {}, {}, 5,
     WindowTexts::ModeBtn, nullptr, true},
    {SizeEdit, "SizeEdit", SpinBox, 72, 323, 41, 22, FontPixels, false, {}, {}, 6,
     nullptr, WindowTexts::SizeEditName, true},
    {StatusBar1, "StatusBar1", StatusBar, 0, ClientHeight - StatusBarHeight, ClientWidth,
     StatusBarHeight, FontPixels, false, {}, {}, -1,
     WindowTexts::StatusLine, WindowTexts::StatusBarName, true},
    {New2Btn, "New2Btn", Button, 344, 395, 209, 25, FontPixels, false, {}, {}, 8,
     WindowTexts::New2Btn, nullptr, true},
    {NbrMovesEdit, "NbrMovesEdit", SpinBox, 552, 396, 41, 22, FontPixels, false, {}, {}, 9,
     nullptr, WindowTexts::NbrMovesEditName, true},
    {SolveBtn, "SolveBtn", Button, 8, 357, 105, 25, FontPixels, false, {}, {}, 10,
     WindowTexts::SolveBtn, nullptr, true},
};
// clang-format on

// The row of one control.
constexpr const TControlLayout& Of(TControlId id) {
    return Controls[static_cast<std::int32_t>(id)];
}

static_assert(
    [] {
        for (std::int32_t i = 0; i < std::int32_t{std::size(Controls)}; ++i) {
            if (static_cast<std::int32_t>(Controls[i].Id) != i) {
                return false;
            }
        }
        return true;
    }(),
    "the rows follow TControlId, so Of() finds each control's own");

// The spin boxes' settings: bounds, starting value and step. Equal bounds mean none at all.
struct TSpinSettings {
    std::int32_t MinValue;
    std::int32_t MaxValue;
    std::int32_t Value;
    std::int32_t Increment;
};
inline constexpr TSpinSettings SizeEditSettings{2, 10, 4, 1};
inline constexpr TSpinSettings NbrMovesEditSettings{0, 0, 4, 1};

// The colours of the desktop's theme, for a front end that has no desktop theme to follow (the
// page): one set for a light scheme and one for a dark one, as the desktop's default light and
// dark palettes give them. Every text keeps a contrast of at least 4.5:1 against its ground.
// What the layout fixes (the help box, the board) keeps its own colours in both.
struct TSchemeColors {
    TRgb Desktop;    // around the window
    TRgb ButtonFace; // the window's ground and the buttons'
    TRgb WindowText; // text on the button face
    TRgb Base;       // the ground of the list and the edit boxes
    TRgb Text;       // text on the base
    TRgb Highlight;  // the selected line
    TRgb HighlightedText;
    TRgb Shadow;  // the controls' frames, and the shaded edges of a sunken frame
    TRgb Light;   // the lit edges of a sunken frame
    TRgb Button;  // the spin boxes' arrow buttons
    TRgb Mid;     // their frames, and the line above the status bar
    TRgb Caption; // the message box's caption bar; its text is WindowText
    TRgb Focus;   // the ring around the control that has the focus
};

namespace SystemColors {
inline constexpr TSchemeColors Light{
    .Desktop{128, 128, 128},
    .ButtonFace{239, 239, 239},
    .WindowText{0, 0, 0},
    .Base{255, 255, 255},
    .Text{0, 0, 0},
    .Highlight{31, 111, 163},
    .HighlightedText{255, 255, 255},
    .Shadow{128, 128, 128},
    .Light{255, 255, 255},
    .Button{232, 232, 232},
    .Mid{160, 160, 160},
    .Caption{220, 220, 220},
    .Focus{11, 87, 208},
};
inline constexpr TSchemeColors Dark{
    .Desktop{32, 32, 32},
    .ButtonFace{53, 53, 53},
    .WindowText{255, 255, 255},
    .Base{42, 42, 42},
    .Text{255, 255, 255},
    .Highlight{29, 94, 158},
    .HighlightedText{255, 255, 255},
    .Shadow{138, 138, 138},
    .Light{90, 90, 90},
    .Button{69, 69, 69},
    .Mid{120, 120, 120},
    .Caption{74, 74, 74},
    .Focus{138, 180, 248},
};
} // namespace SystemColors
} // namespace WindowLayout
