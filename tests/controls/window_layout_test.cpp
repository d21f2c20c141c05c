// The layout table against the window as it is drawn: places, fonts, colours and the Tab chain.
#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using WindowLayout::Of;

struct TPlace {
    TControlId Id;
    std::int32_t Left, Top, Width, Height;
};

// The places as the window is laid out: expected values, not derived from the table.
TEST(WindowLayoutTest, EveryControlStandsAtItsPlace) {
    const TPlace places[] = {
        {TControlId::Instruction, 256, 16, 433, 73},  {TControlId::Label1, 16, 328, 49, 13},
        {TControlId::MovesLbl, 536, 120, 72, 20},     {TControlId::DrawGrid1, 256, 120, 265, 265},
        {TControlId::ListBox1, 536, 152, 153, 233},   {TControlId::NewBoardBtn, 8, 395, 105, 25},
        {TControlId::ResetBtn, 128, 356, 97, 25},     {TControlId::Memo1, 8, 8, 225, 297},
        {TControlId::ModeBtn, 128, 395, 201, 25},     {TControlId::SizeEdit, 72, 323, 41, 22},
        {TControlId::StatusBar1, 0, 433, 699, 19},    {TControlId::New2Btn, 344, 395, 209, 25},
        {TControlId::NbrMovesEdit, 552, 396, 41, 22}, {TControlId::SolveBtn, 8, 357, 105, 25},
    };
    for (const TPlace& place : places) {
        const TControlLayout& row = Of(place.Id);
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Id, place.Id);
        EXPECT_EQ(row.Left, place.Left);
        EXPECT_EQ(row.Top, place.Top);
        EXPECT_EQ(row.Width, place.Width);
        EXPECT_EQ(row.Height, place.Height);
    }
    EXPECT_EQ(std::size(WindowLayout::Controls), std::size(places));
}

TEST(WindowLayoutTest, TheTabChainRunsFromTheGridToTheSolveButton) {
    std::vector<std::pair<std::int32_t, std::string>> stops;
    for (const TControlLayout& row : WindowLayout::Controls) {
        if (row.TabOrder >= 0) {
            stops.emplace_back(row.TabOrder, row.Name);
        }
    }
    std::sort(stops.begin(), stops.end());
    std::vector<std::string> chain;
    chain.reserve(stops.size());
    for (const auto& stop : stops) {
        chain.push_back(stop.second);
    }
    EXPECT_EQ(chain, (std::vector<std::string>{"DrawGrid1", "ListBox1", "NewBoardBtn", "ResetBtn",
                                               "Memo1", "ModeBtn", "SizeEdit", "New2Btn",
                                               "NbrMovesEdit", "SolveBtn"}));
}

TEST(WindowLayoutTest, FontsAndFixedColoursAreTheLayouts) {
    EXPECT_EQ(WindowLayout::FontPixels, 11);
    EXPECT_EQ(Of(TControlId::Instruction).FontPixels, 13);
    EXPECT_TRUE(Of(TControlId::Instruction).Bold);
    EXPECT_EQ(Of(TControlId::MovesLbl).FontPixels, 16);
    EXPECT_TRUE(Of(TControlId::MovesLbl).Bold);
    EXPECT_EQ(Of(TControlId::Memo1).FontPixels, 13);
    EXPECT_FALSE(Of(TControlId::Memo1).Bold);
    EXPECT_EQ(Of(TControlId::Memo1).Ground, (TRgb{255, 255, 0}));
    EXPECT_EQ(Of(TControlId::Memo1).TextColor, (TRgb{0, 0, 0}));
    EXPECT_EQ(Of(TControlId::DrawGrid1).Ground, (TRgb{0, 128, 0}));
    EXPECT_FALSE(Of(TControlId::MovesLbl).Visible);
    for (const TControlId id :
         {TControlId::NewBoardBtn, TControlId::ResetBtn, TControlId::ModeBtn, TControlId::New2Btn,
          TControlId::SolveBtn, TControlId::ListBox1, TControlId::Label1, TControlId::SizeEdit}) {
        SCOPED_TRACE(Of(id).Name);
        EXPECT_EQ(Of(id).FontPixels, 11);
        EXPECT_FALSE(Of(id).Bold);
        EXPECT_FALSE(Of(id).Ground.has_value());
        EXPECT_FALSE(Of(id).TextColor.has_value());
    }
}

} // namespace
