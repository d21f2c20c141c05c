// The finger's layout table as data: what each kind of screen gets, every control placed once,
// targets and texts large enough for a finger, the board first, the main commands on the first
// screen with it, and every row inside the narrowest viewports.
#include "PhoneLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

namespace P = PhoneLayout;

// The screens the layout for a finger is made for, as the table names them.
std::vector<P::TScreenKind> FingerScreens() {
    std::vector<P::TScreenKind> screens;
    for (const P::TScreenKind& s : P::Screens) {
        if (s.Gets != P::TScreenLayout::Window) {
            screens.push_back(s);
        }
    }
    return screens;
}

std::string NameOf(const P::TScreenKind& s) {
    return std::string(s.Name) + " " + std::to_string(s.Width) + " x " + std::to_string(s.Height);
}

bool Landscape(const P::TScreenKind& s) {
    return s.Gets == P::TScreenLayout::FingerLandscape;
}

// A control of the finger's layout, the window's or one of its own buttons.
struct TPlaced {
    std::string Name;
    TPhonePlace Portrait;
    TPhonePlace Landscape;
    std::int32_t FontPixels;
    std::int32_t TargetPixels;
    TControlKind Kind;
};

std::vector<TPlaced> Placed() {
    std::vector<TPlaced> placed;
    for (const TPhoneControl& c : P::Controls) {
        const TControlLayout& w = WindowLayout::Of(c.Id);
        placed.push_back({w.Name, c.Portrait, c.Landscape, c.FontPixels, c.TargetPixels, w.Kind});
    }
    for (const TFingerButton& b : P::Buttons) {
        placed.push_back(
            {b.Name, b.Portrait, b.Landscape, P::FontPixels, P::Target, TControlKind::Button});
    }
    return placed;
}

const TPhonePlace& PlaceIn(const TPlaced& control, bool landscape) {
    return landscape ? control.Landscape : control.Portrait;
}

// The controls of one row, in their order.
std::map<std::int32_t, std::vector<TPlaced>> Rows(bool landscape) {
    std::map<std::int32_t, std::vector<TPlaced>> rows;
    for (const TPlaced& control : Placed()) {
        if (PlaceIn(control, landscape).Row != P::LeftColumn) {
            rows[PlaceIn(control, landscape).Row].push_back(control);
        }
    }
    for (auto& [row, controls] : rows) {
        std::sort(controls.begin(), controls.end(), [&](const auto& a, const auto& b) {
            return PlaceIn(a, landscape).Order < PlaceIn(b, landscape).Order;
        });
    }
    return rows;
}

// The least width at which a control shows whole: a spin box's buttons and field, a target's
// side, and for the rest a few letters.
std::int32_t LeastWidth(const TPlaced& control) {
    switch (control.Kind) {
    case TControlKind::SpinBox:
        return P::SpinMinWidth;
    case TControlKind::Button:
    case TControlKind::ListBox:
    case TControlKind::TextBox:
        return P::Target;
    default:
        return 3 * control.FontPixels;
    }
}

TEST(PhoneLayoutTest, EveryControlOfTheWindowIsPlacedOnce) {
    std::map<TControlId, int> seen;
    for (const TPhoneControl& control : P::Controls) {
        ++seen[control.Id];
    }
    for (const TControlLayout& row : WindowLayout::Controls) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(seen[row.Id], 1);
    }
    EXPECT_EQ(seen.size(), std::size(WindowLayout::Controls));
    // Reading order and rows place no two controls alike, the finger's buttons included.
    for (const bool landscape : {false, true}) {
        std::map<std::int32_t, int> orders;
        for (const TPlaced& control : Placed()) {
            EXPECT_EQ(++orders[PlaceIn(control, landscape).Order], 1) << control.Name;
        }
    }
}

TEST(PhoneLayoutTest, EachKindOfScreenGetsItsLayout) {
    EXPECT_FALSE(P::IsPhone(699, 452));
    EXPECT_TRUE(P::IsPhone(698, 452));
    EXPECT_TRUE(P::IsPhone(699, 451));
    for (const P::TScreenKind& s : P::Screens) {
        SCOPED_TRACE(NameOf(s));
        EXPECT_EQ(P::LayoutFor(s.Width, s.Height, s.Finger), s.Gets);
    }
    // A finger gets its layout whatever the viewport; a mouse keeps the window wherever it
    // fits, a touch screen beside it or not.
    for (const auto& [width, height] :
         {std::pair{699, 452}, {768, 1024}, {1280, 800}, {2560, 1440}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        EXPECT_NE(P::LayoutFor(width, height, true), P::TScreenLayout::Window);
        EXPECT_EQ(P::LayoutFor(width, height, false), P::TScreenLayout::Window);
    }
    // The table holds tablets both ways up and a laptop with a touch screen.
    const auto has = [](std::int32_t w, std::int32_t h, bool finger, P::TScreenLayout gets) {
        return std::any_of(std::begin(P::Screens), std::end(P::Screens), [&](const auto& s) {
            return s.Width == w && s.Height == h && s.Finger == finger && s.Gets == gets;
        });
    };
    EXPECT_TRUE(has(768, 1024, true, P::TScreenLayout::FingerPortrait));
    EXPECT_TRUE(has(1024, 768, true, P::TScreenLayout::FingerLandscape));
    EXPECT_TRUE(has(1280, 800, false, P::TScreenLayout::Window));
}

// Landscape, the board beside the commands, wherever its board is the larger one; portrait,
// the board above them, elsewhere.
TEST(PhoneLayoutTest, LandscapeWhereItsBoardIsTheLarger) {
    const std::int32_t m = P::Margin;
    for (std::int32_t width = 300; width <= 1400; width += 7) {
        for (std::int32_t height = 300; height <= 1400; height += 11) {
            const std::int32_t above = std::min(width - 2 * m, height - 2 * m - P::CommandsRoom);
            const std::int32_t beside = std::min(height - 2 * m, width - 3 * m - P::SideMinWidth);
            ASSERT_EQ(P::IsLandscape(width, height), beside >= above) << width << " x " << height;
            ASSERT_EQ(P::BoardSide(width, height), std::max(above, beside))
                << width << " x " << height;
        }
    }
}

// The board and the counter with the main commands on the first screen together: every row up
// to the last of them, at a target's height at most, below the board in portrait, or in the
// column beside it in landscape.
TEST(PhoneLayoutTest, TheBoardAndTheMainCommandsShareTheFirstScreen) {
    const std::vector<std::string> main = {"MovesLbl", "UndoBtn",  "RedoBtn",     "ShareBtn",
                                           "SolveBtn", "ResetBtn", "NewBoardBtn", "ModeBtn"};
    for (const P::TScreenKind& s : FingerScreens()) {
        SCOPED_TRACE(NameOf(s));
        const bool landscape = Landscape(s);
        std::int32_t last = 0;
        for (const TPlaced& control : Placed()) {
            if (std::find(main.begin(), main.end(), control.Name) != main.end()) {
                last = std::max(last, PlaceIn(control, landscape).Row);
            }
        }
        // In portrait the board's row is the first; the rows below it count.
        const auto rows = Rows(landscape);
        const std::int32_t count =
            static_cast<std::int32_t>(std::distance(rows.begin(), rows.upper_bound(last))) -
            (landscape ? 0 : 1);
        const std::int32_t board = landscape ? 0 : P::BoardSide(s.Width, s.Height) + P::Margin;
        EXPECT_LE(P::Margin + board + count * (P::Target + P::Margin), s.Height);
        if (!landscape) {
            EXPECT_LE(count * (P::Target + P::Margin), P::CommandsRoom);
        }
    }
}

TEST(PhoneLayoutTest, UndoRedoAndShareAreButtonsOfTheirOwn) {
    std::map<TFingerCommand, int> commands;
    for (const TFingerButton& b : P::Buttons) {
        SCOPED_TRACE(b.Name);
        ++commands[b.Command];
        EXPECT_NE(std::string(b.Caption), "");
        // Beside each other, in one row, in both orientations.
        EXPECT_EQ(b.Portrait.Row, P::Buttons[0].Portrait.Row);
        EXPECT_EQ(b.Landscape.Row, P::Buttons[0].Landscape.Row);
    }
    EXPECT_EQ(commands, (std::map<TFingerCommand, int>{{TFingerCommand::Undo, 1},
                                                       {TFingerCommand::Redo, 1},
                                                       {TFingerCommand::Share, 1}}));
    EXPECT_STREQ(P::Buttons[0].Caption, "Undo");
    EXPECT_STREQ(P::Buttons[1].Caption, "Redo");
    EXPECT_STREQ(P::Buttons[2].Caption, "Share");
}

TEST(PhoneLayoutTest, TargetsAreForAFingerAndTextIsLegible) {
    EXPECT_GE(P::Target, 48);
    EXPECT_GE(P::Margin, 8);
    EXPECT_GE(P::SpinGap, 8);
    EXPECT_GE(P::FontPixels, 16);
    EXPECT_GE(P::MessageFontPixels, 16);
    EXPECT_GE(P::MenuFontPixels, 16);
    // A list line is a target of WCAG's least size, and holds its text.
    EXPECT_GE(P::ListLinePixels, 24);
    EXPECT_GE(P::ListLinePixels, P::FontPixels);
    for (const TPhoneControl& control : P::Controls) {
        const TControlLayout& window = WindowLayout::Of(control.Id);
        SCOPED_TRACE(window.Name);
        EXPECT_GE(control.FontPixels, 16);
        // Never smaller than in the window.
        EXPECT_GE(control.FontPixels, window.FontPixels);
        if (window.TabOrder >= 0 && window.Kind != TControlKind::Grid) {
            EXPECT_GE(control.TargetPixels, P::Target);
        }
    }
    const auto& list = *std::find_if(std::begin(P::Controls), std::end(P::Controls),
                                     [](const auto& c) { return c.Id == TControlId::ListBox1; });
    EXPECT_GE(list.TargetPixels, 4 * P::ListLinePixels);
}

TEST(PhoneLayoutTest, PortraitReadsBoardCommandsListThenHelp) {
    std::vector<std::string> order;
    for (const auto& [row, controls] : Rows(false)) {
        for (const TPlaced& control : controls) {
            order.push_back(control.Name);
        }
    }
    const auto at = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    ASSERT_EQ(order.size(), std::size(P::Controls) + std::size(P::Buttons));
    EXPECT_EQ(order.front(), "DrawGrid1");
    for (const char* command :
         {"MovesLbl", "Instruction", "UndoBtn", "RedoBtn", "ShareBtn", "SolveBtn", "ResetBtn",
          "NewBoardBtn", "ModeBtn", "Label1", "SizeEdit", "New2Btn", "NbrMovesEdit"}) {
        SCOPED_TRACE(command);
        EXPECT_GT(at(command), at("DrawGrid1"));
        EXPECT_LT(at(command), at("ListBox1"));
    }
    // The counter first among them, and the finger's buttons right after its row.
    EXPECT_EQ(at("MovesLbl"), 1);
    EXPECT_EQ(at("UndoBtn"), 3);
    EXPECT_LT(at("UndoBtn"), at("RedoBtn"));
    EXPECT_LT(at("ListBox1"), at("Memo1"));
    // The board has its row to itself; the label stands before the box it names.
    EXPECT_EQ(Rows(false).begin()->second.size(), 1U);
    EXPECT_LT(at("Label1"), at("SizeEdit"));
    // Rows follow reading order.
    for (const TPlaced& a : Placed()) {
        for (const TPlaced& b : Placed()) {
            if (a.Portrait.Row < b.Portrait.Row) {
                EXPECT_LT(a.Portrait.Order, b.Portrait.Order) << a.Name << " before " << b.Name;
            }
        }
    }
}

TEST(PhoneLayoutTest, LandscapeHasTheBoardAtTheLeftAtFullHeight) {
    for (const TPlaced& control : Placed()) {
        SCOPED_TRACE(control.Name);
        EXPECT_EQ(control.Landscape.Row == P::LeftColumn, control.Name == "DrawGrid1");
        // The rest keeps portrait's reading order.
        EXPECT_EQ(control.Landscape.Order, control.Portrait.Order);
    }
    for (const P::TScreenKind& s : FingerScreens()) {
        if (Landscape(s)) {
            SCOPED_TRACE(NameOf(s));
            EXPECT_GE(P::RowWidth(s.Width, s.Height), P::SideMinWidth);
        }
    }
    // Phones turned keep the board at their full height.
    EXPECT_EQ(P::BoardSide(844, 390), 390 - 2 * P::Margin);
    EXPECT_EQ(P::BoardSide(568, 320), 320 - 2 * P::Margin);
    EXPECT_EQ(P::BoardSide(1024, 768), 768 - 2 * P::Margin);
}

TEST(PhoneLayoutTest, EveryRowFitsTheNarrowestViewports) {
    for (const P::TScreenKind& s : FingerScreens()) {
        SCOPED_TRACE(NameOf(s));
        const bool landscape = Landscape(s);
        const std::int32_t rowWidth = P::RowWidth(s.Width, s.Height);
        const std::int32_t board = P::BoardSide(s.Width, s.Height);
        EXPECT_LE(board, landscape ? s.Height - 2 * P::Margin : rowWidth);
        if (!landscape) {
            EXPECT_EQ(board, std::min(rowWidth, s.Height - 2 * P::Margin - P::CommandsRoom));
        }
        for (const auto& [row, controls] : Rows(landscape)) {
            std::int32_t shares = 0;
            for (const TPlaced& control : controls) {
                SCOPED_TRACE(control.Name);
                const std::int32_t share = PlaceIn(control, landscape).Share;
                EXPECT_GE(share, 1);
                shares += share;
                EXPECT_GE(P::ShareWidth(share, rowWidth), LeastWidth(control));
            }
            // Each row fills the width whole, so that the page flows the controls into these rows.
            EXPECT_EQ(shares, P::Columns) << "row " << row;
        }
    }
}

TEST(PhoneLayoutTest, CellsStayLargeOnTheSmallestPhone) {
    // A 10 x 10 board on a 320 px phone: WCAG's least target is 24.
    EXPECT_GE(P::CellSide(P::BoardSide(320, 568), 10), 28);
    EXPECT_GE(P::CellSide(P::BoardSide(568, 320), 10), 28);
    // The cells grow beyond the window's own.
    for (std::int32_t n = 2; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(P::CellSide(P::BoardSide(390, 844), n), (265 / n - 2));
    }
}

// The cells and the lines between them fill the board's client area, less what no whole
// cell more takes; a board too small for its cells keeps cells of a pixel.
TEST(PhoneLayoutTest, CellsFillTheBoard) {
    const std::int32_t border = 2 * BoardGridBorderWidth;
    for (const std::int32_t side : {100, 304, 371, 374, 752}) {
        for (std::int32_t n = 2; n <= 10; ++n) {
            SCOPED_TRACE(std::to_string(side) + ", " + std::to_string(n));
            const std::int32_t used = n * P::CellSide(side, n) + (n - 1) * BoardGridLineWidth;
            EXPECT_LE(used, side - border);
            EXPECT_GT(used + n, side - border);
        }
    }
    EXPECT_EQ(P::CellSide(10, 10), 1);
    EXPECT_EQ(P::CellSide(0, 0), 1);
}

} // namespace
