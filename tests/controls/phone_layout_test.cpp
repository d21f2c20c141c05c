// The phone's layout table as data: every control placed once, targets and texts large enough
// for a finger, the board first, and every row inside the narrowest phones' viewports.
#include "PhoneLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

namespace P = PhoneLayout;

// The viewports the layout is made for, portrait and landscape, in CSS pixels. A tablet of
// 768 x 1024 has room for the window.
struct TViewport {
    std::int32_t Width, Height;
    bool Landscape;
};
constexpr TViewport Phones[] = {
    {320, 568, false}, {375, 667, false}, {390, 844, false}, {412, 915, false}, {600, 500, false},
    {568, 320, true},  {844, 390, true},  {640, 400, true},  {698, 452, true},  {699, 451, true},
};

const TPhonePlace& PlaceIn(const TPhoneControl& control, bool landscape) {
    return landscape ? control.Landscape : control.Portrait;
}

const TControlLayout& Window(TControlId id) {
    return WindowLayout::Of(id);
}

// The controls of one row, in their order.
std::map<std::int32_t, std::vector<const TPhoneControl*>> Rows(bool landscape) {
    std::map<std::int32_t, std::vector<const TPhoneControl*>> rows;
    for (const TPhoneControl& control : P::Controls) {
        if (PlaceIn(control, landscape).Row != P::LeftColumn) {
            rows[PlaceIn(control, landscape).Row].push_back(&control);
        }
    }
    for (auto& [row, controls] : rows) {
        std::sort(controls.begin(), controls.end(), [&](const auto* a, const auto* b) {
            return PlaceIn(*a, landscape).Order < PlaceIn(*b, landscape).Order;
        });
    }
    return rows;
}

// The least width at which a control shows whole: a spin box's buttons and field, a target's
// side, and for the rest a few letters.
std::int32_t LeastWidth(const TPhoneControl& control) {
    switch (Window(control.Id).Kind) {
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
    // Reading order and rows place no two controls alike.
    for (const bool landscape : {false, true}) {
        std::map<std::int32_t, int> orders;
        for (const TPhoneControl& control : P::Controls) {
            EXPECT_EQ(++orders[PlaceIn(control, landscape).Order], 1) << Window(control.Id).Name;
        }
    }
}

TEST(PhoneLayoutTest, TheSwitchIsTheWindowsOwnSize) {
    EXPECT_FALSE(P::IsPhone(699, 452));
    EXPECT_FALSE(P::IsPhone(1280, 800));
    EXPECT_TRUE(P::IsPhone(698, 452));
    EXPECT_TRUE(P::IsPhone(699, 451));
    // 200 % zoom on a 1280 x 800 viewport.
    EXPECT_TRUE(P::IsPhone(640, 400));
    for (const TViewport& v : Phones) {
        SCOPED_TRACE(std::to_string(v.Width) + " x " + std::to_string(v.Height));
        EXPECT_TRUE(P::IsPhone(v.Width, v.Height));
        EXPECT_EQ(P::IsLandscape(v.Width, v.Height), v.Landscape);
    }
    EXPECT_FALSE(P::IsPhone(768, 1024));
    // Too narrow for the side beside a full-height board: portrait.
    EXPECT_FALSE(P::IsLandscape(P::LandscapeMinWidth - 1, 300));
    EXPECT_TRUE(P::IsLandscape(P::LandscapeMinWidth, 300));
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
        const TControlLayout& window = Window(control.Id);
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
    std::vector<TControlId> order;
    for (const auto& [row, controls] : Rows(false)) {
        for (const TPhoneControl* control : controls) {
            order.push_back(control->Id);
        }
    }
    const auto at = [&](TControlId id) {
        return std::find(order.begin(), order.end(), id) - order.begin();
    };
    ASSERT_EQ(order.size(), std::size(P::Controls));
    EXPECT_EQ(order.front(), TControlId::DrawGrid1);
    for (const TControlId command :
         {TControlId::MovesLbl, TControlId::Instruction, TControlId::SolveBtn, TControlId::ResetBtn,
          TControlId::NewBoardBtn, TControlId::ModeBtn, TControlId::Label1, TControlId::SizeEdit,
          TControlId::New2Btn, TControlId::NbrMovesEdit}) {
        SCOPED_TRACE(Window(command).Name);
        EXPECT_GT(at(command), at(TControlId::DrawGrid1));
        EXPECT_LT(at(command), at(TControlId::ListBox1));
    }
    // The counter first among them.
    EXPECT_EQ(at(TControlId::MovesLbl), 1);
    EXPECT_LT(at(TControlId::ListBox1), at(TControlId::Memo1));
    // The board has its row to itself; the label stands before the box it names.
    EXPECT_EQ(Rows(false).begin()->second.size(), 1U);
    EXPECT_LT(at(TControlId::Label1), at(TControlId::SizeEdit));
    // Rows follow reading order.
    for (const TPhoneControl& a : P::Controls) {
        for (const TPhoneControl& b : P::Controls) {
            if (a.Portrait.Row < b.Portrait.Row) {
                EXPECT_LT(a.Portrait.Order, b.Portrait.Order)
                    << Window(a.Id).Name << " before " << Window(b.Id).Name;
            }
        }
    }
}

TEST(PhoneLayoutTest, LandscapeHasTheBoardAtTheLeftAtFullHeight) {
    for (const TPhoneControl& control : P::Controls) {
        SCOPED_TRACE(Window(control.Id).Name);
        EXPECT_EQ(control.Landscape.Row == P::LeftColumn, control.Id == TControlId::DrawGrid1);
        // The rest keeps portrait's reading order.
        EXPECT_EQ(control.Landscape.Order, control.Portrait.Order);
    }
    for (const TViewport& v : Phones) {
        if (v.Landscape) {
            SCOPED_TRACE(std::to_string(v.Width) + " x " + std::to_string(v.Height));
            EXPECT_EQ(P::BoardSide(v.Width, v.Height), v.Height - 2 * P::Margin);
            EXPECT_GE(P::RowWidth(v.Width, v.Height), P::SideMinWidth);
        }
    }
}

TEST(PhoneLayoutTest, EveryRowFitsTheNarrowestViewports) {
    for (const TViewport& v : Phones) {
        SCOPED_TRACE(std::to_string(v.Width) + " x " + std::to_string(v.Height));
        const std::int32_t rowWidth = P::RowWidth(v.Width, v.Height);
        const std::int32_t board = P::BoardSide(v.Width, v.Height);
        EXPECT_LE(board, v.Landscape ? v.Height - 2 * P::Margin : rowWidth);
        if (!v.Landscape) {
            EXPECT_EQ(board, std::min(rowWidth, v.Height - 2 * P::Margin));
        }
        for (const auto& [row, controls] : Rows(v.Landscape)) {
            std::int32_t shares = 0;
            for (const TPhoneControl* control : controls) {
                SCOPED_TRACE(Window(control->Id).Name);
                const std::int32_t share = PlaceIn(*control, v.Landscape).Share;
                EXPECT_GE(share, 1);
                shares += share;
                EXPECT_GE(P::ShareWidth(share, rowWidth), LeastWidth(*control));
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

} // namespace
