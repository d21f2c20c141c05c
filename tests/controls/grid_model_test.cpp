// The board grid's rules on their own: geometry, painting order, the pointer with its edge
// stepping, the keys, the wheel and what a screen reader is told, from plain events.
#include "GridGeometry.h"
#include "GridModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

void PrintTo(const TGridCoord& cell, std::ostream* out) {
    *out << "(" << cell.Col << ", " << cell.Row << ")";
}

void PrintTo(const TCellRect& Rect, std::ostream* out) {
    *out << "{" << Rect.Left << ", " << Rect.Top << ", " << Rect.Right << ", " << Rect.Bottom
         << "}";
}

void PrintTo(const TGridNotice& notice, std::ostream* out) {
    const char* kinds[] = {"Focus", "NameChanged", "Reset"};
    *out << kinds[static_cast<int>(notice.Kind)] << " " << notice.Index;
}

namespace {

using TCells = std::vector<TGridCoord>;
using TKind = TGridNotice::TKind;

constexpr std::int32_t Side = 64;
constexpr std::int32_t Pitch = Side + 1;
// Four cells of 64 pixels and the three lines between them.
constexpr std::int32_t Fitted = 4 * Side + 3;
// The pace of the steps beyond an edge, as the player sees it, and a stopped timer.
constexpr std::int32_t EdgeStep = 60;
constexpr std::int32_t Stop = 0;

constexpr TGridPoint Centre(std::int32_t col, std::int32_t row) {
    return TGridPoint{col * Pitch + Side / 2, row * Pitch + Side / 2};
}

// The board view's grid as the game sets it up at start-up, 4 x 4 cells of 64 pixels in a
// fitted client area, with the focus. Everything it raises is recorded, and one log keeps the
// order of focus requests, picks and notices.
class GridModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Grid.SetColCount(4);
        Grid.SetRowCount(4);
        Grid.SetDefaultColWidth(Side);
        Grid.SetDefaultRowHeight(Side);
        Grid.SetClientSize(Fitted, Fitted);
        Grid.SetFocused(true);
        Grid.OnClick = [this] {
            Picks.push_back({Grid.Col(), Grid.Row()});
            Log.push_back("click " + std::to_string(Grid.Col()) + "," + std::to_string(Grid.Row()));
        };
        Grid.OnTakeFocus = [this] {
            ++FocusTaken;
            Log.emplace_back("take focus");
            Grid.SetFocused(true);
        };
        Grid.OnEdgeTimer = [this](std::int32_t intervalMs) { Timer.push_back(intervalMs); };
        Grid.OnNotice = [this](const TGridNotice& notice) {
            Notices.push_back(notice);
            Log.push_back("notice " + std::to_string(static_cast<int>(notice.Kind)) + " " +
                          std::to_string(notice.Index));
        };
    }

    // Moves the current cell with a click and forgets everything it raised.
    void MakeCurrent(std::int32_t col, std::int32_t row) {
        Grid.Press(Centre(col, row), TMouseButton::Left);
        Grid.Release(Centre(col, row), TMouseButton::Left);
        ASSERT_EQ((TGridCoord{Grid.Col(), Grid.Row()}), (TGridCoord{col, row}));
        Forget();
    }

    void Forget() {
        Picks.clear();
        Timer.clear();
        Notices.clear();
        Log.clear();
        FocusTaken = 0;
    }

    TGridCoord Current() const { return {Grid.Col(), Grid.Row()}; }

    std::vector<std::int32_t> Indices(TKind kind) const {
        std::vector<std::int32_t> found;
        for (const TGridNotice& notice : Notices) {
            if (notice.Kind == kind) {
                found.push_back(notice.Index);
            }
        }
        return found;
    }

    TGridModel Grid;
    TCells Picks;
    // Each interval the edge timer was asked for.
    std::vector<std::int32_t> Timer;
    std::vector<TGridNotice> Notices;
    std::vector<std::string> Log;
    int FocusTaken = 0;
};

// ---------------------------------------------------------------------------------------------
// The geometry that painting, picking and fitting share

TEST(GridGeometryTest, APixelMapsBackToTheCellWhoseStartAndLineItCovers) {
    struct TCase {
        std::int32_t Side;
        std::int32_t Line;
        std::int32_t Index;
    };
    const TCase cases[] = {{64, 1, 0},
                           {64, 1, 3},
                           {24, 1, 9},
                           {130, 1, 1},
                           {0, 1, 7},
                           {5, 3, 4},
                           {GridMaxCellSide, 1, GridMaxCount - 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "side " << c.Side << " line " << c.Line << " index " << c.Index);
        const std::int32_t start = GridCellStart(c.Index, c.Side, c.Line);
        EXPECT_EQ(start, c.Index * (c.Side + c.Line));
        // The cell's first and last pixel and the last pixel of the line after it.
        EXPECT_EQ(GridCellIndexAt(start, c.Side, c.Line), c.Index);
        EXPECT_EQ(GridCellIndexAt(start + c.Side + c.Line - 1, c.Side, c.Line), c.Index);
        EXPECT_EQ(GridCellIndexAt(start + c.Side + c.Line, c.Side, c.Line), c.Index + 1);
    }
    // Without any pitch every pixel lies on the first cell rather than dividing by zero.
    EXPECT_EQ(GridCellIndexAt(17, 0, 0), 0);
}

TEST(GridGeometryTest, TheFittedExtentHoldsTheCellsTheLinesBetweenThemAndTheBorder) {
    EXPECT_EQ(GridFittedExtent(4, 64, 1, 2), 263);
    EXPECT_EQ(GridFittedExtent(10, 24, 1, 2), 253);
    EXPECT_EQ(GridFittedExtent(1, 64, 1, 0), 64);
    EXPECT_EQ(GridFittedExtent(3, 10, 2, 5), 3 * 10 + 2 * 2 + 2 * 5);
    // At the grid's bounds the extent is still an exact int.
    EXPECT_EQ(
        GridFittedExtent(GridMaxCount, GridMaxCellSide, BoardGridLineWidth, BoardGridBorderWidth),
        1000 * 10000 + 999 + 4);
}

TEST_F(GridModelTest, StartsAsTheLayoutHasIt) {
    const TGridModel fresh;
    EXPECT_EQ(fresh.ColCount(), 5);
    EXPECT_EQ(fresh.RowCount(), 5);
    EXPECT_EQ(fresh.DefaultColWidth(), 64);
    EXPECT_EQ(fresh.DefaultRowHeight(), 64);
    EXPECT_EQ(fresh.Col(), 0);
    EXPECT_EQ(fresh.Row(), 0);
    EXPECT_FALSE(fresh.Focused());
}

TEST_F(GridModelTest, CellRectanglesEndJustOutsideTheCellAndLinePixelsGoLeftAndUp) {
    EXPECT_EQ(Grid.CellRect(0, 0), (TCellRect{0, 0, 64, 64}));
    EXPECT_EQ(Grid.CellRect(2, 1), (TCellRect{130, 65, 194, 129}));
    EXPECT_EQ(Grid.CellRect(3, 3), (TCellRect{195, 195, 259, 259}));
    // Indices out of every grid are clamped rather than overflowing.
    EXPECT_EQ(Grid.CellRect(-3, TGridModel::MaxCount + 5),
              (TCellRect{0, TGridModel::MaxCount * Pitch, 64, TGridModel::MaxCount * Pitch + 64}));

    struct TCase {
        const char* Name;
        TGridPoint Client;
        std::optional<TGridCoord> Expected;
    };
    const TCase cases[] = {
        {"inside a cell", {2 * Pitch + 10, Pitch + 50}, TGridCoord{2, 1}},
        {"the vertical line after column 1", {129, 10}, TGridCoord{1, 0}},
        {"the horizontal line after row 2", {10, 194}, TGridCoord{0, 2}},
        {"where both lines cross", {64, 64}, TGridCoord{0, 0}},
        {"the first client pixel", {0, 0}, TGridCoord{0, 0}},
        {"the last client pixel", {Fitted - 1, Fitted - 1}, TGridCoord{3, 3}},
        {"the border on the left", {-1, 100}, std::nullopt},
        {"the border above", {100, -1}, std::nullopt},
        {"the border on the right", {Fitted, 100}, std::nullopt},
        {"the border below", {100, Fitted}, std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Grid.CellAt(c.Client), c.Expected);
    }

    // In a client area wider than the cells, the line after the last column still belongs to
    // it, and what lies beyond belongs to none.
    Grid.SetClientSize(400, 400);
    EXPECT_EQ(Grid.CellAt({Fitted, 10}), (TGridCoord{3, 0}));
    EXPECT_EQ(Grid.CellAt({Fitted + 1, 10}), std::nullopt);
    EXPECT_EQ(Grid.CellAt({10, Fitted + 1}), std::nullopt);
}

TEST_F(GridModelTest, VisibleCountsCountWholeCellsAndNeverFallBelowOne) {
    struct TCase {
        std::int32_t Client;
        std::int32_t Expected;
    };
    // Four 64-pixel columns: a column fits with its line after it, except the last counted.
    const TCase cases[] = {{259, 4}, {258, 3}, {400, 4}, {194, 3},
                           {193, 2}, {64, 1},  {3, 1},   {0, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Client);
        Grid.SetClientSize(c.Client, c.Client);
        EXPECT_EQ(Grid.VisibleColCount(), c.Expected);
        EXPECT_EQ(Grid.VisibleRowCount(), c.Expected);
    }
}

TEST_F(GridModelTest, TheFittedClientShowsEveryCellWholeAndNothingMore) {
    struct TCase {
        std::int32_t Cols, Rows, Width, Height;
    };
    const TCase cases[] = {{4, 4, 64, 64}, {10, 10, 24, 24}, {2, 3, 130, 86}, {1, 1, 0, 7}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Cols << " x " << c.Rows);
        Grid.SetColCount(c.Cols);
        Grid.SetRowCount(c.Rows);
        Grid.SetDefaultColWidth(c.Width);
        Grid.SetDefaultRowHeight(c.Height);
        EXPECT_EQ(Grid.FittedClientWidth(), c.Cols * c.Width + c.Cols - 1);
        EXPECT_EQ(Grid.FittedClientHeight(), c.Rows * c.Height + c.Rows - 1);
        Grid.SetClientSize(Grid.FittedClientWidth(), Grid.FittedClientHeight());
        EXPECT_EQ(Grid.VisibleColCount(), c.Cols);
        EXPECT_EQ(Grid.VisibleRowCount(), c.Rows);
    }
}

TEST_F(GridModelTest, CountsAndSidesAreClampedAndTheCurrentCellFollowsSilently) {
    MakeCurrent(3, 2);

    Grid.SetColCount(2);
    EXPECT_EQ(Current(), (TGridCoord{1, 2}));
    Grid.SetColCount(10);
    EXPECT_EQ(Current(), (TGridCoord{1, 2}));
    Grid.SetRowCount(0);
    EXPECT_EQ(Grid.RowCount(), 1);
    EXPECT_EQ(Current(), (TGridCoord{1, 0}));
    Grid.SetColCount(-5);
    EXPECT_EQ(Grid.ColCount(), 1);
    EXPECT_EQ(Current(), (TGridCoord{0, 0}));
    Grid.SetColCount(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Grid.ColCount(), TGridModel::MaxCount);
    Grid.SetRowCount(TGridModel::MaxCount + 1);
    EXPECT_EQ(Grid.RowCount(), TGridModel::MaxCount);

    Grid.SetDefaultColWidth(-3);
    EXPECT_EQ(Grid.DefaultColWidth(), 0);
    Grid.SetDefaultRowHeight(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Grid.DefaultRowHeight(), TGridModel::MaxCellSide);
    Grid.SetDefaultRowHeight(TGridModel::MaxCellSide + 1);
    EXPECT_EQ(Grid.DefaultRowHeight(), TGridModel::MaxCellSide);

    EXPECT_TRUE(Picks.empty());
    EXPECT_TRUE(Timer.empty());
}

// ---------------------------------------------------------------------------------------------
// Painting

// What the grid and its cell handler did to the canvas, in order.
class TRecordingCanvas : public TCanvas {
public:
    struct TCall {
        std::string What;
        TCellRect Rect;
        TRgb Brush;
        TRgb Pen;
        std::int32_t Width;
    };
    std::vector<TCall> Calls;

    TRgb BrushColor() const override { return Brush; }
    void SetBrushColor(TRgb color) override { Brush = color; }
    TRgb PenColor() const override { return Pen; }
    void SetPenColor(TRgb color) override { Pen = color; }
    std::int32_t PenWidth() const override { return Width; }
    void SetPenWidth(std::int32_t width) override { Width = width < 1 ? 1 : width; }
    void FillRect(const TCellRect& Rect) override {
        Calls.push_back({"fill", Rect, Brush, Pen, Width});
    }
    void Ellipse(const TCellRect& Rect) override {
        Calls.push_back({"ellipse", Rect, Brush, Pen, Width});
    }
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        Calls.push_back({"line", TCellRect{x1, y1, x2, y2}, Brush, Pen, Width});
    }

    std::vector<TCellRect> Of(const std::string& what) const {
        std::vector<TCellRect> found;
        for (const TCall& call : Calls) {
            if (call.What == what) {
                found.push_back(call.Rect);
            }
        }
        return found;
    }

private:
    // Whatever the previous painting left.
    TRgb Brush = clBlack;
    TRgb Pen = clBlack;
    std::int32_t Width = 3;
};

TEST_F(GridModelTest, PaintsTheLinesThenEveryCellInReadingOrderThenTheGroundBeyond) {
    struct TCell {
        TGridCoord Cell;
        TCellRect Rect;
        TRgb Brush;
        TRgb Pen;
        std::int32_t Width;
    };
    std::vector<TCell> cells;
    std::size_t callsBeforeFirstCell = 0;
    TRecordingCanvas canvas;
    Grid.OnDrawCell = [&](std::int32_t ACol, std::int32_t ARow, const TCellRect& Rect,
                          TCanvas& on) {
        if (cells.empty()) {
            callsBeforeFirstCell = canvas.Calls.size();
        }
        cells.push_back({{ACol, ARow}, Rect, on.BrushColor(), on.PenColor(), on.PenWidth()});
        // Handlers change the brush; the pen stays the grid's for the next cell.
        on.SetBrushColor(clWhite);
        on.Ellipse(Rect);
    };
    Grid.Paint(canvas, TCellRect{0, 0, Fitted, Fitted});

    // The lines after every column and row, over the whole area of the cells, in silver.
    const std::vector<TCellRect> lines{{64, 0, 64, 259},   {129, 0, 129, 259}, {194, 0, 194, 259},
                                       {259, 0, 259, 259}, {0, 64, 259, 64},   {0, 129, 259, 129},
                                       {0, 194, 259, 194}, {0, 259, 259, 259}};
    EXPECT_EQ(canvas.Of("line"), lines);
    ASSERT_EQ(callsBeforeFirstCell, lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(canvas.Calls[i].Pen, clSilver);
        EXPECT_EQ(canvas.Calls[i].Width, 1);
    }

    ASSERT_EQ(cells.size(), 16u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::int32_t col = static_cast<std::int32_t>(i % 4);
        const std::int32_t row = static_cast<std::int32_t>(i / 4);
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].Cell, (TGridCoord{col, row}));
        EXPECT_EQ(cells[i].Rect, (TCellRect{col * 65, row * 65, col * 65 + 64, row * 65 + 64}));
        EXPECT_EQ(cells[i].Pen, clSilver);
        EXPECT_EQ(cells[i].Width, 1);
        // The first cell finds the grid's colour; each later one what the one before left.
        EXPECT_EQ(cells[i].Brush, i == 0 ? clGreen : clWhite);
    }

    // Last, the ground right of and below the cells in the grid's colour: nothing, once fitted.
    ASSERT_GE(canvas.Calls.size(), 2u);
    const auto& right = canvas.Calls[canvas.Calls.size() - 2];
    const auto& below = canvas.Calls.back();
    EXPECT_EQ(right.What, "fill");
    EXPECT_EQ(right.Rect, (TCellRect{260, 0, Fitted, Fitted}));
    EXPECT_EQ(right.Brush, clGreen);
    EXPECT_EQ(below.What, "fill");
    EXPECT_EQ(below.Rect, (TCellRect{0, 260, Fitted, Fitted}));
    EXPECT_EQ(below.Brush, clGreen);
    EXPECT_EQ(canvas.Of("fill").size(), 2u);
}

TEST_F(GridModelTest, OnlyTheLinesAndCellsThatTheDirtyAreaReachesPaint) {
    struct TCase {
        const char* Name;
        TCellRect Dirty;
        TCells Expected;
        std::size_t Lines;
    };
    const TCase cases[] = {
        {"one pixel inside a cell", {140, 70, 141, 71}, {{2, 1}}, 2},
        {"a vertical line only", {64, 0, 65, 259}, {}, 5},
        {"across a horizontal line", {10, 120, 11, 140}, {{0, 1}, {0, 2}}, 3},
        {"a block of four, reading order", {60, 60, 70, 70}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 4},
        {"reaching out over the border", {-50, -50, 10, 10}, {{0, 0}}, 2},
        {"nothing", {100, 100, 100, 180}, {}, 0},
        {"beyond the client area", {Fitted, 0, Fitted + 40, 40}, {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCells drawn;
        Grid.OnDrawCell = [&](std::int32_t ACol, std::int32_t ARow, const TCellRect&, TCanvas&) {
            drawn.push_back({ACol, ARow});
        };
        TRecordingCanvas canvas;
        Grid.Paint(canvas, c.Dirty);
        EXPECT_EQ(drawn, c.Expected);
        EXPECT_EQ(canvas.Of("line").size(), c.Lines);
    }

    // A front end's finer test of what the area meets leaves out the cells it rejects.
    TCells drawn;
    Grid.OnDrawCell = [&](std::int32_t ACol, std::int32_t ARow, const TCellRect&, TCanvas&) {
        drawn.push_back({ACol, ARow});
    };
    TRecordingCanvas canvas;
    Grid.Paint(canvas, TCellRect{0, 0, Fitted, Fitted},
               [](const TCellRect& Rect) { return Rect.Left == Rect.Top; });
    EXPECT_EQ(drawn, (TCells{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(GridModelTest, AnUnfittedGridFillsTheAreaBeyondItsCellsWithItsColour) {
    Grid.SetColCount(2);
    Grid.SetRowCount(2);
    Grid.SetDefaultColWidth(10);
    Grid.SetDefaultRowHeight(10);
    Grid.SetClientSize(96, 80);
    TRecordingCanvas canvas;
    Grid.Paint(canvas, TCellRect{0, 0, 96, 80});
    // The line after the last column and row still falls inside.
    EXPECT_EQ(canvas.Of("line"),
              (std::vector<TCellRect>{
                  {10, 0, 10, 21}, {21, 0, 21, 21}, {0, 10, 21, 10}, {0, 21, 21, 21}}));
    EXPECT_EQ(canvas.Of("fill"), (std::vector<TCellRect>{{22, 0, 96, 80}, {0, 22, 96, 80}}));
    EXPECT_EQ(canvas.Calls.back().Brush, clGreen);
}

// ---------------------------------------------------------------------------------------------
// The pointer

TEST_F(GridModelTest, APressMovesTheCellADragFollowsAndOnlyTheReleasePicks) {
    enum class TStep { Press, Move, Tick, Release };
    struct TGestureStep {
        TStep Kind;
        TGridPoint At; // unused for Tick
        TGridCoord CurrentAfter;
    };
    const TGridPoint belowTheGrid{140, 320};
    // Pixels of the border, which belong to no cell.
    const TGridPoint leftBorder{-2, 100};
    const TGridPoint topBorder{100, -1};
    const TGridPoint rightBorder{Fitted, 100};
    const TGridPoint bottomBorder{100, Fitted + 1};
    struct TCase {
        const char* Name;
        std::vector<TGestureStep> Steps;
        TCells Picked;
    };
    const TCase cases[] = {
        {"press and release on one cell",
         {{TStep::Press, Centre(1, 2), {1, 2}}, {TStep::Release, Centre(1, 2), {1, 2}}},
         {{1, 2}}},
        {"press and release on the current cell picks it again",
         {{TStep::Press, Centre(0, 0), {0, 0}}, {TStep::Release, Centre(0, 0), {0, 0}}},
         {{0, 0}}},
        {"a drag follows the pointer and picks where it is released",
         {{TStep::Press, Centre(0, 0), {0, 0}},
          {TStep::Move, Centre(1, 0), {1, 0}},
          {TStep::Move, Centre(2, 1), {2, 1}},
          {TStep::Release, Centre(2, 1), {2, 1}}},
         {{2, 1}}},
        {"a release elsewhere without a move picks the cell of the release",
         {{TStep::Press, Centre(0, 0), {0, 0}}, {TStep::Release, Centre(3, 2), {3, 2}}},
         {{3, 2}}},
        {"a release off the cells picks the last cell reached",
         {{TStep::Press, Centre(1, 1), {1, 1}},
          {TStep::Move, Centre(2, 3), {2, 3}},
          {TStep::Move, belowTheGrid, {2, 3}},
          {TStep::Release, belowTheGrid, {2, 3}}},
         {{2, 3}}},
        {"a press on the left border picks nothing",
         {{TStep::Press, leftBorder, {0, 0}}, {TStep::Release, leftBorder, {0, 0}}},
         {}},
        {"a press on the top border, held, steps nothing",
         {{TStep::Press, topBorder, {0, 0}},
          {TStep::Tick, {}, {0, 0}},
          {TStep::Release, topBorder, {0, 0}}},
         {}},
        {"a press on the right border dragged onto a cell follows nothing",
         {{TStep::Press, rightBorder, {0, 0}},
          {TStep::Move, Centre(2, 2), {0, 0}},
          {TStep::Tick, {}, {0, 0}},
          {TStep::Release, Centre(2, 2), {0, 0}}},
         {}},
        {"a press on the bottom border dragged off the grid steps nothing",
         {{TStep::Press, bottomBorder, {0, 0}},
          {TStep::Move, belowTheGrid, {0, 0}},
          {TStep::Tick, {}, {0, 0}},
          {TStep::Release, belowTheGrid, {0, 0}}},
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeCurrent(0, 0);
        Grid.SetFocused(false);
        for (const TGestureStep& step : c.Steps) {
            switch (step.Kind) {
            case TStep::Press:
                EXPECT_TRUE(Grid.Press(step.At, TMouseButton::Left));
                // Wherever it lands, a left press takes the focus.
                EXPECT_EQ(FocusTaken, 1);
                break;
            case TStep::Move:
                Grid.Move(step.At);
                break;
            case TStep::Tick:
                for (int i = 0; i < 3; ++i) {
                    Grid.Tick();
                }
                break;
            case TStep::Release:
                EXPECT_TRUE(Picks.empty()) << "picked before the release";
                Grid.Release(step.At, TMouseButton::Left);
                break;
            }
            EXPECT_EQ(Current(), step.CurrentAfter) << "after step " << (&step - c.Steps.data());
        }
        EXPECT_EQ(Picks, c.Picked);
        // A gesture from the border follows nothing, so it never asks for the edge timer.
        if (c.Picked.empty()) {
            EXPECT_TRUE(Timer.empty());
        }
    }
}

TEST_F(GridModelTest, MovesAndReleasesWithoutAHeldPressFromACellAreNotTheGrids) {
    EXPECT_FALSE(Grid.Move(Centre(2, 2)));
    EXPECT_FALSE(Grid.Release(Centre(2, 2), TMouseButton::Left));
    // After a press on the border, too, the release is left to the front end.
    EXPECT_TRUE(Grid.Press({-1, -1}, TMouseButton::Left));
    EXPECT_FALSE(Grid.Move(Centre(2, 2)));
    EXPECT_FALSE(Grid.Release(Centre(2, 2), TMouseButton::Left));

    EXPECT_TRUE(Grid.Press(Centre(1, 1), TMouseButton::Left));
    EXPECT_TRUE(Grid.Move(Centre(2, 2)));
    EXPECT_FALSE(Grid.Release(Centre(2, 2), TMouseButton::Right));
    EXPECT_TRUE(Grid.Release(Centre(2, 2), TMouseButton::Left));
    EXPECT_FALSE(Grid.Release(Centre(2, 2), TMouseButton::Left));
    EXPECT_EQ(Picks, (TCells{{2, 2}}));
}

TEST_F(GridModelTest, BeyondAnEdgeEach60MsTickStepsOneCellTowardsItUntilItsRowOrColumn) {
    struct TCase {
        const char* Name;
        TGridCoord Pressed;
        TGridPoint Pointer; // outside the cells
        TCells Steps;       // the current cell after each tick
    };
    const TCase cases[] = {
        {"right", {0, 1}, {300, 100}, {{1, 1}, {2, 1}, {3, 1}, {3, 1}}},
        {"below", {1, 0}, {40, 280}, {{1, 1}, {1, 2}, {1, 3}, {1, 3}}},
        {"above and left", {3, 2}, {-20, -20}, {{2, 1}, {1, 0}, {0, 0}, {0, 0}}},
        {"on the left border", {2, 0}, {-1, 20}, {{1, 0}, {0, 0}, {0, 0}}},
        {"on the right border", {2, 0}, {Fitted, 20}, {{3, 0}, {3, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Forget();
        Grid.Press(Centre(c.Pressed.Col, c.Pressed.Row), TMouseButton::Left);
        Grid.Move(c.Pointer);
        EXPECT_EQ(Current(), c.Pressed);
        EXPECT_EQ(Timer, std::vector<std::int32_t>{EdgeStep});
        for (const TGridCoord& expected : c.Steps) {
            Grid.Tick();
            EXPECT_EQ(Current(), expected);
        }
        // At the edge the timer is no longer wanted.
        EXPECT_EQ(Timer, (std::vector<std::int32_t>{EdgeStep, Stop}));
        EXPECT_TRUE(Picks.empty());
        Grid.Release(c.Pointer, TMouseButton::Left);
        EXPECT_EQ(Picks, TCells{c.Steps.back()});
    }
}

TEST_F(GridModelTest, TheEdgeTimerRunsOnlyWhileTheHeldPointerIsOffTheCells) {
    Grid.Press(Centre(0, 0), TMouseButton::Left);
    EXPECT_TRUE(Timer.empty());
    Grid.Move({300, 20});
    // Moving on beyond the edge keeps the timer running, without a second start.
    Grid.Move({310, 30});
    EXPECT_EQ(Timer, std::vector<std::int32_t>{EdgeStep});
    Grid.Tick();
    EXPECT_EQ(Current(), (TGridCoord{1, 0}));

    // Back on the cells the cell follows the pointer and steps no more.
    Grid.Move(Centre(0, 3));
    EXPECT_EQ(Timer, (std::vector<std::int32_t>{EdgeStep, Stop}));
    Grid.Tick();
    EXPECT_EQ(Current(), (TGridCoord{0, 3}));

    // Out again, then released there: the release stops the timer.
    Grid.Move({-5, 200});
    Grid.Release({-5, 200}, TMouseButton::Left);
    EXPECT_EQ(Timer, (std::vector<std::int32_t>{EdgeStep, Stop, EdgeStep, Stop}));
    EXPECT_EQ(Picks, (TCells{{0, 3}}));

    // After the release nothing is held, so nothing steps.
    Grid.Move({300, 20});
    Grid.Tick();
    EXPECT_EQ(Current(), (TGridCoord{0, 3}));
    EXPECT_EQ(Timer.size(), 4u);
}

TEST_F(GridModelTest, ADoubleClickPicksOnceAndItsSecondPressTakesOnlyTheFocus) {
    Grid.Press(Centre(2, 2), TMouseButton::Left);
    Grid.Release(Centre(2, 2), TMouseButton::Left);
    Grid.SetFocused(false);
    EXPECT_TRUE(Grid.DoubleClick(Centre(3, 3), TMouseButton::Left));
    EXPECT_EQ(FocusTaken, 2);
    EXPECT_FALSE(Grid.Release(Centre(3, 3), TMouseButton::Left));
    EXPECT_FALSE(Grid.Move(Centre(1, 1)));
    EXPECT_EQ(Picks, (TCells{{2, 2}}));
    EXPECT_EQ(Current(), (TGridCoord{2, 2}));
}

TEST_F(GridModelTest, OtherButtonsAreNotTheGrids) {
    for (const TMouseButton button :
         {TMouseButton::Right, TMouseButton::Middle, TMouseButton::Other}) {
        SCOPED_TRACE(static_cast<int>(button));
        EXPECT_FALSE(Grid.Press(Centre(3, 1), button));
        EXPECT_FALSE(Grid.Move(Centre(2, 1)));
        EXPECT_FALSE(Grid.Release(Centre(3, 1), button));
        EXPECT_FALSE(Grid.DoubleClick(Centre(3, 1), button));
    }
    EXPECT_TRUE(Picks.empty());
    EXPECT_EQ(FocusTaken, 0);
    EXPECT_EQ(Current(), (TGridCoord{0, 0}));
}

// ---------------------------------------------------------------------------------------------
// The keys

TEST_F(GridModelTest, KeysPickOnlyWhenTheyMoveTheCurrentCell) {
    struct TCase {
        TGridCoord Start;
        TGridKey Key;
        TGridKeyModifiers Modifiers;
        bool Taken;
        std::optional<TGridCoord> Expected; // none: the key picks nothing
    };
    const TGridKeyModifiers none;
    const TGridKeyModifiers ctrl{true, false};
    const TGridKeyModifiers alt{false, true};
    const TGridKeyModifiers ctrlAlt{true, true};
    using TKey = TGridKey;
    const TCase cases[] = {
        {{0, 0}, TKey::Right, none, true, TGridCoord{1, 0}},
        {{1, 0}, TKey::Left, none, true, TGridCoord{0, 0}},
        {{0, 0}, TKey::Left, none, true, std::nullopt},
        {{3, 1}, TKey::Right, none, true, std::nullopt},
        {{1, 0}, TKey::Up, none, true, std::nullopt},
        {{1, 3}, TKey::Down, none, true, std::nullopt},
        {{1, 1}, TKey::Up, none, true, TGridCoord{1, 0}},
        {{1, 1}, TKey::Down, none, true, TGridCoord{1, 2}},
        {{2, 2}, TKey::Home, none, true, TGridCoord{0, 2}},
        {{2, 2}, TKey::Left, ctrl, true, TGridCoord{0, 2}},
        {{1, 2}, TKey::End, none, true, TGridCoord{3, 2}},
        {{1, 2}, TKey::Right, ctrl, true, TGridCoord{3, 2}},
        {{2, 2}, TKey::PageUp, none, true, TGridCoord{2, 0}},
        {{2, 2}, TKey::PageUp, ctrl, true, TGridCoord{2, 0}},
        {{2, 1}, TKey::PageDown, none, true, TGridCoord{2, 3}},
        {{2, 1}, TKey::PageDown, ctrl, true, TGridCoord{2, 3}},
        {{2, 2}, TKey::Home, ctrl, true, TGridCoord{0, 0}},
        {{1, 2}, TKey::End, ctrl, true, TGridCoord{3, 3}},
        {{3, 3}, TKey::End, ctrl, true, std::nullopt},
        {{0, 2}, TKey::Home, none, true, std::nullopt},
        {{2, 0}, TKey::PageUp, none, true, std::nullopt},
        {{1, 1}, TKey::Up, ctrl, false, std::nullopt},
        {{1, 1}, TKey::Down, ctrl, false, std::nullopt},
        {{1, 1}, TKey::Right, alt, false, std::nullopt},
        {{1, 1}, TKey::Home, ctrlAlt, false, std::nullopt},
        {{1, 1}, TKey::Other, none, false, std::nullopt},
        {{1, 1}, TKey::Other, ctrl, false, std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << static_cast<int>(c.Key) << " ctrl " << c.Modifiers.Ctrl << " alt "
                     << c.Modifiers.AltOrMeta << " from " << c.Start.Col << ", " << c.Start.Row);
        MakeCurrent(c.Start.Col, c.Start.Row);
        EXPECT_EQ(Grid.Key(c.Key, c.Modifiers), c.Taken);
        if (c.Expected) {
            EXPECT_EQ(Picks, TCells{*c.Expected});
        } else {
            EXPECT_TRUE(Picks.empty());
            EXPECT_EQ(Current(), c.Start);
            // A key that does not move tells a screen reader nothing either.
            EXPECT_TRUE(Notices.empty());
        }
    }
}

TEST_F(GridModelTest, RightThenLeftTwicePicksTwiceAfterStartUp) {
    Grid.Key(TGridKey::Right, {});
    Grid.Key(TGridKey::Left, {});
    Grid.Key(TGridKey::Left, {});
    EXPECT_EQ(Picks, (TCells{{1, 0}, {0, 0}}));
}

// ---------------------------------------------------------------------------------------------
// The wheel

TEST_F(GridModelTest, EachNotchTowardsThePlayerPicksOneRowDownWhileThereIsOne) {
    struct TCase {
        const char* Name;
        std::int32_t StartRow;
        std::vector<std::int64_t> Deltas;
        std::vector<std::int32_t> PickedRows;
    };
    const std::int64_t most = std::numeric_limits<std::int32_t>::max();
    const std::int64_t least = std::numeric_limits<std::int32_t>::min();
    const TCase cases[] = {
        {"one notch down", 1, {-120}, {2}},
        {"one notch up", 2, {120}, {1}},
        {"at the last row", 3, {-120}, {}},
        {"at the first row", 0, {120}, {}},
        {"two notches at once", 1, {-240}, {2, 3}},
        {"two notches, one row left", 2, {-240}, {3}},
        {"half notches add up", 1, {-60, -60}, {2}},
        {"a half notch alone", 1, {-60, 60}, {}},
        {"the rest of a notch and a half waits for the next half", 1, {-180, -60}, {2, 3}},
        {"fractions under a notch never pick", 1, {-119, 119, -119}, {}},
        {"up and down cancel out", 1, {-100, 50, -70}, {2}},
        {"the widest deltas stop at the edge", 0, {least, most, most}, {1, 2, 3, 2, 1, 0}},
        {"a delta past 32 bits", 3, {std::int64_t{1} << 40}, {2, 1, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh grid, so that no remainder of an earlier case is left.
        TGridModel grid;
        grid.SetColCount(4);
        grid.SetRowCount(4);
        grid.SetFocused(true);
        grid.PickCell(2, c.StartRow);
        std::vector<std::int32_t> rows;
        grid.OnClick = [&] { rows.push_back(grid.Row()); };
        for (const std::int64_t delta : c.Deltas) {
            EXPECT_TRUE(grid.Wheel(delta));
        }
        EXPECT_EQ(rows, c.PickedRows);
        EXPECT_EQ(grid.Col(), 2);
    }
}

TEST_F(GridModelTest, TheWheelIsNotTheGridsWithoutTheFocusAndKeepsItsRest) {
    MakeCurrent(1, 1);
    EXPECT_TRUE(Grid.Wheel(-60));
    Grid.SetFocused(false);
    EXPECT_FALSE(Grid.Wheel(-120));
    EXPECT_FALSE(Grid.Wheel(-60));
    EXPECT_TRUE(Picks.empty());
    EXPECT_EQ(Current(), (TGridCoord{1, 1}));
    // Back with the focus, the half notch from before completes one.
    Grid.SetFocused(true);
    EXPECT_TRUE(Grid.Wheel(-60));
    EXPECT_EQ(Picks, (TCells{{1, 2}}));
}

// ---------------------------------------------------------------------------------------------
// Picking for a screen reader

TEST_F(GridModelTest, PickCellTakesTheFocusFirstAndPicksOnlyCellsOfTheGrid) {
    Grid.SetFocused(false);
    for (const TGridCoord outside :
         {TGridCoord{-1, 0}, TGridCoord{0, -1}, TGridCoord{4, 0}, TGridCoord{0, 4}}) {
        Grid.PickCell(outside.Col, outside.Row);
    }
    EXPECT_TRUE(Log.empty());
    Grid.PickCell(3, 2);
    // The focus arrives before the cell is told, so that the cell is heard as focused.
    EXPECT_EQ(Log, (std::vector<std::string>{"take focus", "notice 0 11", "click 3,2"}));
    // The current cell again: picked, but not told again.
    Grid.PickCell(3, 2);
    EXPECT_EQ(Picks, (TCells{{3, 2}, {3, 2}}));
    EXPECT_EQ(Indices(TKind::Focus), std::vector<std::int32_t>{11});
}

// ---------------------------------------------------------------------------------------------
// What a screen reader is told

TEST_F(GridModelTest, TheFocusFollowsTheCurrentCellOnlyWhileTheGridHasIt) {
    Grid.Key(TGridKey::Right, {});
    Grid.Key(TGridKey::End, {true, false});
    Grid.Press(Centre(2, 1), TMouseButton::Left);
    // The cell is told as soon as it is current, before the release picks it.
    EXPECT_EQ(Indices(TKind::Focus), (std::vector<std::int32_t>{1, 15, 6}));
    Grid.Release(Centre(2, 1), TMouseButton::Left);
    Grid.Wheel(-120);
    Grid.Key(TGridKey::Home, {true, false});
    Grid.Key(TGridKey::Home, {true, false});
    EXPECT_EQ(Indices(TKind::Focus), (std::vector<std::int32_t>{1, 15, 6, 10, 0}));

    // Asked outright, as when the focus arrives, it tells the current cell.
    Notices.clear();
    Grid.NotifyCurrentCell();
    EXPECT_EQ(Notices, (std::vector<TGridNotice>{{TKind::Focus, 0}}));

    // Without the focus no cell has it: nothing is told, also of a cell moved by a new size.
    Notices.clear();
    Grid.Key(TGridKey::End, {true, false});
    Grid.SetFocused(false);
    Grid.NotifyCurrentCell();
    Grid.SetColCount(2);
    EXPECT_EQ(Notices, (std::vector<TGridNotice>{{TKind::Focus, 15}, {TKind::Reset, 0}}));

    // With the focus, a cell moved by a new size is told with its index in the new table.
    Grid.SetFocused(true);
    Notices.clear();
    Grid.SetRowCount(3);
    EXPECT_EQ(Notices, (std::vector<TGridNotice>{{TKind::Reset, 0}, {TKind::Focus, 5}}));
}

TEST_F(GridModelTest, EachChangeOfACountResetsTheTableAndNoOtherSettingDoes) {
    Grid.SetColCount(4);
    Grid.SetRowCount(4);
    Grid.SetDefaultColWidth(30);
    Grid.SetClientSize(10, 10);
    EXPECT_TRUE(Notices.empty());
    Grid.SetColCount(6);
    Grid.SetRowCount(6);
    Grid.SetColCount(0);
    Grid.SetColCount(-4); // clamped to the 1 in force
    EXPECT_EQ(Notices, (std::vector<TGridNotice>(3, TGridNotice{TKind::Reset, 0})));
}

TEST_F(GridModelTest, EachCellWhoseTextChangedIsToldOnceAndTheFirstCallAfterANewSizeOnlyRecords) {
    std::vector<std::string> texts(16, "black");
    std::int32_t cols = 4;
    Grid.OnCellText = [&](std::int32_t ACol, std::int32_t ARow) {
        return texts[static_cast<std::size_t>(ARow * cols + ACol)];
    };
    const auto changed = [&] {
        Notices.clear();
        Grid.NotifyChangedCells();
        return Indices(TKind::NameChanged);
    };

    // The first call only records what the cells show.
    EXPECT_TRUE(changed().empty());
    texts[6] = texts[2] = texts[13] = "white";
    EXPECT_EQ(changed(), (std::vector<std::int32_t>{2, 6, 13}));
    // Told once: nothing changed since.
    EXPECT_TRUE(changed().empty());
    // A change and its undoing between two calls leave nothing to tell.
    texts[0] = "white";
    texts[0] = "black";
    EXPECT_TRUE(changed().empty());
    // Told whether or not the grid has the focus.
    Grid.SetFocused(false);
    texts[15] = "white";
    EXPECT_EQ(changed(), std::vector<std::int32_t>{15});

    // A new size: its first call records the new table, which a screen reader reads afresh.
    Grid.SetColCount(3);
    cols = 3;
    texts.assign(12, "white");
    EXPECT_TRUE(changed().empty());
    texts[11] = "black";
    EXPECT_EQ(changed(), std::vector<std::int32_t>{11});

    // Without any text to read there is nothing to tell.
    Grid.OnCellText = nullptr;
    EXPECT_TRUE(changed().empty());
}

TEST_F(GridModelTest, APressTakesTheFocusBeforeItsCellIsToldAndTheReleasePicksAfter) {
    Grid.SetFocused(false);
    Grid.Press(Centre(1, 2), TMouseButton::Left);
    Grid.Release(Centre(1, 2), TMouseButton::Left);
    EXPECT_EQ(Log, (std::vector<std::string>{"take focus", "notice 0 9", "click 1,2"}));
}

// ---------------------------------------------------------------------------------------------
// OnClick

TEST_F(GridModelTest, AHandlerMayReplaceOnClickWhileItRuns) {
    int first = 0;
    int second = 0;
    Grid.OnClick = [&] {
        ++first;
        Grid.OnClick = [&] { ++second; };
    };
    Grid.Key(TGridKey::Right, {});
    Grid.Key(TGridKey::Right, {});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // And without any handler, a pick moves the cell all the same.
    Grid.OnClick = nullptr;
    Grid.Key(TGridKey::Right, {});
    EXPECT_EQ(Current(), (TGridCoord{3, 0}));
}

} // namespace
