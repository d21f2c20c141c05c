// The board grid on its own and in the real window: fitting, painting, the canvas, and the
// cells that the mouse, the keys and the wheel pick.
#include "Colors.h"
#include "DrawGrid.h"
#include "UiTestSupport.h"
#include "WheelForwarder.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

void PrintTo(const TGridCoord& cell, std::ostream* out) {
    *out << "(" << cell.Col << ", " << cell.Row << ")";
}

void PrintTo(const TCellRect& Rect, std::ostream* out) {
    *out << "{" << Rect.Left << ", " << Rect.Top << ", " << Rect.Right << ", " << Rect.Bottom
         << "}";
}

namespace {

constexpr int Border = GridBorder;
constexpr int Side = StartSide;
constexpr int Pitch = GridPitch(Side, GridLine);

bool WhiteToken(std::int32_t Col, std::int32_t Row) {
    return (Col + Row) % 2 == 0;
}

// Takes wheel events and the focus, so it can stand for any other control of the window.
class TWheelProbe : public QWidget {
public:
    using QWidget::QWidget;
    int Wheels = 0;

protected:
    void wheelEvent(QWheelEvent* event) override {
        ++Wheels;
        event->accept();
    }
};

// The board view as the game sets it up: a 4 x 4 board of 64-pixel cells in a 265 x 265
// grid at 256, 120, fitted, drawn as the game draws it, with a second control beside it.
class DrawGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window.resize(700, 450);
        Grid = new TDrawGrid(&Window);
        Grid->setGeometry(QRect(GridOrigin, QSize(LayoutGridSide, LayoutGridSide)));
        Other = new TWheelProbe(&Window);
        Other->setGeometry(536, 152, 153, 233);
        Other->setFocusPolicy(Qt::StrongFocus);

        Grid->SetColCount(StartCount);
        Grid->SetRowCount(StartCount);
        Grid->SetDefaultColWidth(Side);
        Grid->SetDefaultRowHeight(Side);
        FitGridToCells(*Grid);
        Grid->OnDrawCell = [](std::int32_t ACol, std::int32_t ARow, const TCellRect& Rect,
                              TCanvas& canvas) {
            canvas.SetBrushColor(clGreen);
            canvas.FillRect(Rect);
            canvas.SetBrushColor(WhiteToken(ACol, ARow) ? clWhite : clBlack);
            canvas.Ellipse(Rect);
        };
        Grid->OnClick = [this] { Picks.push_back({Grid->Col(), Grid->Row()}); };

        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Grid->setFocus();
        ASSERT_TRUE(Grid->hasFocus());
    }

    // Moves the current cell with a click and forgets the pick.
    void MakeCurrent(int Col, int Row) {
        QTest::mouseClick(Grid, Qt::LeftButton, {}, CellCentre(Col, Row));
        ASSERT_EQ(Grid->Col(), Col);
        ASSERT_EQ(Grid->Row(), Row);
        Picks.clear();
    }

    // A wheel event as the window system delivers it: to the window, at a window point.
    void TurnWheelOverWindow(QPoint windowPoint, int angleDelta) {
        QWindow* handle = Window.windowHandle();
        QWheelEvent event(windowPoint, handle->mapToGlobal(windowPoint), QPoint(),
                          QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(handle, &event);
    }

    void TurnWheelOnGrid(int angleDelta, bool inverted = false) {
        const QPoint pos = CellCentre(1, 1);
        QWheelEvent event(pos, Grid->mapToGlobal(pos), QPoint(), QPoint(0, angleDelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, inverted);
        QApplication::sendEvent(Grid, &event);
    }

    QWidget Window;
    TDrawGrid* Grid = nullptr;
    TWheelProbe* Other = nullptr;
    std::vector<TGridCoord> Picks;
};

using TCells = std::vector<TGridCoord>;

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

// ---------------------------------------------------------------------------------------------
// Geometry and fitting

TEST_F(DrawGridTest, FitsEveryBoardSizeExactlyAndKeepsPositionCountsAndSizes) {
    for (const TFittedSize& c : FittedSizes) {
        SCOPED_TRACE(c.N);
        Grid->setGeometry(QRect(GridOrigin, QSize(LayoutGridSide, LayoutGridSide)));
        Grid->SetColCount(c.N);
        Grid->SetRowCount(c.N);
        Grid->SetDefaultColWidth(c.CellSide);
        Grid->SetDefaultRowHeight(c.CellSide);
        FitGridToCells(*Grid);

        EXPECT_EQ(Grid->geometry(), QRect(GridOrigin, QSize(c.Outer, c.Outer)));
        EXPECT_EQ(Grid->ColCount(), c.N);
        EXPECT_EQ(Grid->RowCount(), c.N);
        EXPECT_EQ(Grid->DefaultColWidth(), c.CellSide);
        EXPECT_EQ(Grid->DefaultRowHeight(), c.CellSide);
        EXPECT_EQ(Grid->VisibleColCount(), c.N);
        EXPECT_EQ(Grid->VisibleRowCount(), c.N);

        // The smallest such size: one pixel less hides the last column and row.
        Grid->resize(c.Outer - 1, c.Outer - 1);
        EXPECT_EQ(Grid->VisibleColCount(), c.N - 1);
        EXPECT_EQ(Grid->VisibleRowCount(), c.N - 1);
    }
}

TEST_F(DrawGridTest, FittingDoesNotDependOnTheSizeBefore) {
    Grid->resize(40, 500);
    FitGridToCells(*Grid);
    EXPECT_EQ(Grid->size(), QSize(263, 263));
}

TEST_F(DrawGridTest, VisibleCountsCountWholeCellsAndNeverFallBelowOne) {
    struct TCase {
        int ClientWidth;
        int Expected;
    };
    // Four 64-pixel columns: a column fits with its line after it, except the last counted.
    const TCase cases[] = {{259, 4}, {258, 3}, {400, 4}, {194, 3},
                           {193, 2}, {64, 1},  {3, 1},   {0, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ClientWidth);
        Grid->resize(c.ClientWidth + 2 * Border, c.ClientWidth + 2 * Border);
        EXPECT_EQ(Grid->VisibleColCount(), c.Expected);
        EXPECT_EQ(Grid->VisibleRowCount(), c.Expected);
    }
}

TEST_F(DrawGridTest, CellRectanglesEndJustOutsideTheCell) {
    EXPECT_EQ(Grid->CellRect(0, 0), (TCellRect{0, 0, 64, 64}));
    EXPECT_EQ(Grid->CellRect(2, 1), (TCellRect{130, 65, 194, 129}));
    EXPECT_EQ(Grid->CellRect(3, 3), (TCellRect{195, 195, 259, 259}));
    EXPECT_EQ(ToQRect(Grid->CellRect(2, 1)), QRect(130, 65, 64, 64));
}

TEST_F(DrawGridTest, CountsAreClampedAndTheCurrentCellFollowsSilently) {
    MakeCurrent(3, 2);

    Grid->SetColCount(2);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 2);
    Grid->SetColCount(10);
    EXPECT_EQ(Grid->Col(), 1);

    Grid->SetRowCount(0);
    EXPECT_EQ(Grid->RowCount(), 1);
    EXPECT_EQ(Grid->Row(), 0);
    Grid->SetColCount(-5);
    EXPECT_EQ(Grid->ColCount(), 1);
    EXPECT_EQ(Grid->Col(), 0);

    Grid->SetColCount(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Grid->ColCount(), TDrawGrid::MaxCount);
    Grid->SetDefaultColWidth(-3);
    EXPECT_EQ(Grid->DefaultColWidth(), 0);
    Grid->SetDefaultRowHeight(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Grid->DefaultRowHeight(), TDrawGrid::MaxCellSide);

    EXPECT_TRUE(Picks.empty());
}

// ---------------------------------------------------------------------------------------------
// Painting

bool IsColumnOf(const QImage& image, int x, QRgb color) {
    for (int y = Border; y < image.height() - Border; ++y) {
        if (image.pixel(x, y) != color) {
            return false;
        }
    }
    return true;
}

bool IsRowOf(const QImage& image, int y, QRgb color) {
    for (int x = Border; x < image.width() - Border; ++x) {
        if (image.pixel(x, y) != color) {
            return false;
        }
    }
    return true;
}

TEST_F(DrawGridTest, FourByFourShowsThreeSilverLinesEachWayAndNoneAlongTheBorder) {
    const QImage image = Grid->grab().toImage();
    ASSERT_EQ(image.size(), QSize(263, 263));

    std::set<int> lineColumns;
    std::set<int> lineRows;
    for (int i = Border; i < 263 - Border; ++i) {
        if (IsColumnOf(image, i, ToQRgb(clSilver))) {
            lineColumns.insert(i - Border);
        }
        if (IsRowOf(image, i, ToQRgb(clSilver))) {
            lineRows.insert(i - Border);
        }
    }
    EXPECT_EQ(lineColumns, (std::set<int>{64, 129, 194}));
    EXPECT_EQ(lineRows, (std::set<int>{64, 129, 194}));
}

TEST_F(DrawGridTest, EachCellShowsItsDiscOnGreenTouchingTheFourSides) {
    const QImage image = Grid->grab().toImage();
    const auto at = [&](int x, int y) { return image.pixel(FromClient(QPoint(x, y))); };
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
            const int l = col * Pitch;
            const int t = row * Pitch;
            const int r = l + Side - 1; // last pixel of the cell
            const int b = t + Side - 1;
            EXPECT_EQ(at(l + Side / 2, t + Side / 2),
                      WhiteToken(col, row) ? ToQRgb(clWhite) : ToQRgb(clBlack));
            for (const QPoint corner : {QPoint(l, t), QPoint(r, t), QPoint(l, b), QPoint(r, b)}) {
                EXPECT_EQ(at(corner.x(), corner.y()), ToQRgb(clGreen));
            }
            // The outline meets each side in its middle.
            EXPECT_EQ(at(l + Side / 2, t), ToQRgb(clSilver));
            EXPECT_EQ(at(l + Side / 2, b), ToQRgb(clSilver));
            EXPECT_EQ(at(l, t + Side / 2), ToQRgb(clSilver));
            EXPECT_EQ(at(r, t + Side / 2), ToQRgb(clSilver));
        }
    }
}

TEST_F(DrawGridTest, CellsAreDrawnInReadingOrderWithTheLinePenAndTheirRectangles) {
    struct TCall {
        TGridCoord Cell;
        TCellRect Rect;
        TRgb Pen;
        int PenWidth;
    };
    std::vector<TCall> calls;
    Grid->OnDrawCell = [&](std::int32_t ACol, std::int32_t ARow, const TCellRect& Rect,
                           TCanvas& canvas) {
        calls.push_back({{ACol, ARow}, Rect, canvas.PenColor(), canvas.PenWidth()});
        // Handlers change the brush; the pen stays the grid's for the next cell.
        canvas.SetBrushColor(clBlack);
        canvas.FillRect(Rect);
    };
    Grid->grab();

    ASSERT_EQ(calls.size(), 16u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const int col = static_cast<int>(i % 4);
        const int row = static_cast<int>(i / 4);
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].Cell, (TGridCoord{col, row}));
        EXPECT_EQ(calls[i].Rect, (TCellRect{col * 65, row * 65, col * 65 + 64, row * 65 + 64}));
        EXPECT_EQ(calls[i].Pen, clSilver);
        EXPECT_EQ(calls[i].PenWidth, 1);
    }
}

TEST_F(DrawGridTest, OnlyCellsMeetingTheUpdateRegionAreDrawn) {
    struct TCase {
        const char* Name;
        QRect Client; // the region to paint, in client coordinates
        TCells Expected;
    };
    const TCase cases[] = {
        {"one pixel inside a cell", QRect(140, 70, 1, 1), {{2, 1}}},
        {"a vertical line only", QRect(64, 0, 1, 259), {}},
        {"across a horizontal line", QRect(10, 120, 1, 20), {{0, 1}, {0, 2}}},
        {"a block of four, reading order", QRect(60, 60, 10, 10), {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCells drawn;
        Grid->OnDrawCell = [&](std::int32_t ACol, std::int32_t ARow, const TCellRect&, TCanvas&) {
            drawn.push_back({ACol, ARow});
        };
        QImage target(Grid->size(), QImage::Format_RGB32);
        Grid->render(&target, QPoint(), QRegion(c.Client.translated(Border, Border)));
        EXPECT_EQ(drawn, c.Expected);
    }
}

TEST_F(DrawGridTest, AreaBeyondTheCellsOfAnUnfittedGridShowsTheGridColour) {
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SetDefaultColWidth(10);
    Grid->SetDefaultRowHeight(10);
    Grid->resize(100, 100);
    Grid->OnDrawCell = [](std::int32_t, std::int32_t, const TCellRect& Rect, TCanvas& canvas) {
        canvas.SetBrushColor(clBlack);
        canvas.FillRect(Rect);
    };
    const QImage image = Grid->grab().toImage();
    const auto at = [&](int x, int y) { return image.pixel(FromClient(QPoint(x, y))); };
    EXPECT_EQ(at(5, 5), ToQRgb(clBlack));
    EXPECT_EQ(at(16, 16), ToQRgb(clBlack));
    EXPECT_EQ(at(10, 5), ToQRgb(clSilver));
    EXPECT_EQ(at(21, 5), ToQRgb(clSilver)); // the line after the last column
    EXPECT_EQ(at(5, 21), ToQRgb(clSilver));
    EXPECT_EQ(at(22, 5), ToQRgb(clGreen));
    EXPECT_EQ(at(5, 22), ToQRgb(clGreen));
    EXPECT_EQ(at(95, 95), ToQRgb(clGreen));
}

// ---------------------------------------------------------------------------------------------
// The canvas, measured on its own image

constexpr QRgb Background = qRgb(255, 0, 255);
constexpr TRgb FillColor{255, 0, 0};
constexpr TRgb OutlineColor{0, 0, 255};
constexpr QRgb Fill = ToQRgb(FillColor);
constexpr QRgb Outline = ToQRgb(OutlineColor);

struct TPainted {
    QImage Image;
    bool At(int x, int y) const { return Image.pixel(x, y) != Background; }
};

template <typename Draw> TPainted PaintOnImage(Draw&& drawIt) {
    TPainted result{QImage(200, 200, QImage::Format_RGB32)};
    result.Image.fill(Background);
    QPainter painter(&result.Image);
    TGridCanvas canvas(painter);
    canvas.SetBrushColor(FillColor);
    canvas.SetPenColor(OutlineColor);
    drawIt(canvas);
    return result;
}

TEST(GridCanvasTest, EllipseTouchesTheFourSidesIsSymmetricAndStaysInside) {
    struct TCase {
        TCellRect Rect;
        int PenWidth;
    };
    const TCase cases[] = {
        {{10, 20, 74, 84}, 1}, {{3, 5, 27, 29}, 1},   {{0, 0, 130, 130}, 1}, {{40, 40, 91, 91}, 1},
        {{7, 9, 47, 29}, 1},   {{20, 30, 84, 94}, 3}, {{50, 50, 85, 85}, 2},
    };
    for (const TCase& c : cases) {
        const TCellRect& r = c.Rect;
        SCOPED_TRACE(testing::Message() << "rect " << r.Left << "," << r.Top << "," << r.Right
                                        << "," << r.Bottom << " pen " << c.PenWidth);
        const TPainted p = PaintOnImage([&](TCanvas& canvas) {
            canvas.SetPenWidth(c.PenWidth);
            canvas.Ellipse(r);
        });
        bool top = false, bottom = false, left = false, right = false, outside = false,
             asymmetric = false;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (!p.At(x, y)) {
                    continue;
                }
                const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                outside = outside || !inside;
                if (!inside) {
                    continue;
                }
                top = top || y == r.Top;
                bottom = bottom || y == r.Bottom - 1;
                left = left || x == r.Left;
                right = right || x == r.Right - 1;
                asymmetric = asymmetric || !p.At(r.Left + r.Right - 1 - x, y) ||
                             !p.At(x, r.Top + r.Bottom - 1 - y);
            }
        }
        EXPECT_FALSE(outside);
        EXPECT_TRUE(top && bottom && left && right);
        EXPECT_FALSE(asymmetric);
        EXPECT_EQ(p.Image.pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), Fill);
        EXPECT_EQ(p.Image.pixel((r.Left + r.Right) / 2, r.Top), Outline);
        EXPECT_FALSE(p.At(r.Left, r.Top));
        EXPECT_FALSE(p.At(r.Right - 1, r.Bottom - 1));
    }
}

TEST(GridCanvasTest, FillRectCoversExactlyTheRectangleAndEmptyOnesNothing) {
    const TCellRect r{10, 20, 74, 84};
    const TPainted p = PaintOnImage([&](TCanvas& canvas) {
        canvas.FillRect(r);
        canvas.FillRect(TCellRect{150, 150, 150, 190}); // no width
        canvas.Ellipse(TCellRect{160, 160, 190, 160});  // no height
    });
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
            ASSERT_EQ(p.Image.pixel(x, y), inside ? Fill : Background) << x << ", " << y;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Picking with the mouse

TEST_F(DrawGridTest, AClickPicksTheCellUnderThePointerAndLinePixelsGoLeftAndUp) {
    struct TCase {
        const char* Name;
        QPoint Client;
        TGridCoord Expected;
    };
    const TCase cases[] = {
        {"inside a cell", QPoint(2 * Pitch + 10, Pitch + 50), {2, 1}},
        {"the vertical line after column 1", QPoint(129, 10), {1, 0}},
        {"the horizontal line after row 2", QPoint(10, 194), {0, 2}},
        {"where both lines cross", QPoint(64, 64), {0, 0}},
        {"the last client pixel", QPoint(258, 258), {3, 3}},
        {"the current cell again", QPoint(258, 258), {3, 3}},
        {"the first client pixel", QPoint(0, 0), {0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Picks.clear();
        QTest::mouseClick(Grid, Qt::LeftButton, {}, FromClient(c.Client));
        EXPECT_EQ(Picks, TCells{c.Expected});
    }
}

// One left-button gesture on the grid: what the player does, step by step, and where the
// current cell is after each step.
struct TGestureStep {
    enum TKind { Press, Move, Hold, Release } Kind;
    QPoint At; // widget coordinates; unused for Hold
    TGridCoord CurrentAfter;
};

TEST_F(DrawGridTest, APressMovesTheCellADragFollowsAndOnlyTheReleasePicks) {
    using TStep = TGestureStep;
    const QPoint belowTheGrid(140, 320);
    // Pixels of the 2-pixel border, which belong to no cell.
    const QPoint leftBorder(0, 100);
    const QPoint topBorder(100, 1);
    const QPoint rightBorder(261, 100);
    const QPoint bottomBorder(100, 262);
    struct TCase {
        const char* Name;
        std::vector<TGestureStep> Steps;
        TCells Picked;
    };
    const TCase cases[] = {
        {"press and release on one cell",
         {{TStep::Press, CellCentre(1, 2), {1, 2}}, {TStep::Release, CellCentre(1, 2), {1, 2}}},
         {{1, 2}}},
        {"a drag follows the pointer and picks where it is released",
         {{TStep::Press, CellCentre(0, 0), {0, 0}},
          {TStep::Move, CellCentre(1, 0), {1, 0}},
          {TStep::Move, CellCentre(2, 1), {2, 1}},
          {TStep::Release, CellCentre(2, 1), {2, 1}}},
         {{2, 1}}},
        {"a release elsewhere without a move picks the cell of the release",
         {{TStep::Press, CellCentre(0, 0), {0, 0}}, {TStep::Release, CellCentre(3, 2), {3, 2}}},
         {{3, 2}}},
        {"a release off the cells picks the last cell reached",
         {{TStep::Press, CellCentre(1, 1), {1, 1}},
          {TStep::Move, CellCentre(2, 3), {2, 3}},
          {TStep::Move, belowTheGrid, {2, 3}},
          {TStep::Release, belowTheGrid, {2, 3}}},
         {{2, 3}}},
        {"a press on the left border picks nothing",
         {{TStep::Press, leftBorder, {0, 0}}, {TStep::Release, leftBorder, {0, 0}}},
         {}},
        {"a press on the top border, held, steps nothing",
         {{TStep::Press, topBorder, {0, 0}},
          {TStep::Hold, {}, {0, 0}},
          {TStep::Release, topBorder, {0, 0}}},
         {}},
        {"a press on the right border dragged onto a cell follows nothing",
         {{TStep::Press, rightBorder, {0, 0}},
          {TStep::Move, CellCentre(2, 2), {0, 0}},
          {TStep::Hold, {}, {0, 0}},
          {TStep::Release, CellCentre(2, 2), {0, 0}}},
         {}},
        {"a press on the bottom border dragged off the grid steps nothing",
         {{TStep::Press, bottomBorder, {0, 0}},
          {TStep::Move, belowTheGrid, {0, 0}},
          {TStep::Hold, {}, {0, 0}},
          {TStep::Release, belowTheGrid, {0, 0}}},
         {}},
        {"a press on the border's corner picks nothing",
         {{TStep::Press, QPoint(262, 262), {0, 0}}, {TStep::Release, QPoint(262, 262), {0, 0}}},
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeCurrent(0, 0);
        Other->setFocus();
        for (const TGestureStep& step : c.Steps) {
            switch (step.Kind) {
            case TStep::Press:
                QTest::mousePress(Grid, Qt::LeftButton, {}, step.At);
                // Wherever it lands on the grid, a press takes the focus.
                EXPECT_TRUE(Grid->hasFocus());
                break;
            case TStep::Move:
                QTest::mouseMove(Grid, step.At);
                break;
            case TStep::Hold:
                // Long enough for several steps towards an edge, if any were running.
                QTest::qWait(3 * TDrawGrid::EdgeStepMs);
                break;
            case TStep::Release:
                EXPECT_TRUE(Picks.empty()) << "picked before the release";
                QTest::mouseRelease(Grid, Qt::LeftButton, {}, step.At);
                break;
            }
            EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), step.CurrentAfter)
                << "after step " << (&step - c.Steps.data());
        }
        EXPECT_EQ(Picks, c.Picked);
    }
}

TEST_F(DrawGridTest, ADoubleClickPicksOnce) {
    const QPoint pos = CellCentre(2, 2);
    QTest::mousePress(Grid, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(Grid, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, pos);
    EXPECT_EQ(Picks, (TCells{{2, 2}}));
}

TEST_F(DrawGridTest, RightAndMiddleButtonsPickNothingAndLeaveTheCell) {
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        QTest::mouseClick(Grid, button, {}, CellCentre(3, 1));
        QTest::mousePress(Grid, button, {}, CellCentre(2, 1));
        QTest::mouseRelease(Grid, button, {}, CellCentre(2, 1));
        QTest::mouseDClick(Grid, button, {}, CellCentre(2, 1));
        QTest::mouseRelease(Grid, button, {}, CellCentre(2, 1));
    }
    EXPECT_TRUE(Picks.empty());
    EXPECT_EQ(Grid->Col(), 0);
    EXPECT_EQ(Grid->Row(), 0);
}

TEST_F(DrawGridTest, BeyondAnEdgeTheCellStepsTowardsItUntilItsRowOrColumn) {
    struct TCase {
        const char* Name;
        TGridCoord Pressed;
        QPoint Pointer; // widget coordinates, outside the cells
        TCells Steps;   // the current cell after each step
    };
    const TCase cases[] = {
        {"right", {0, 1}, QPoint(300, 100), {{1, 1}, {2, 1}, {3, 1}, {3, 1}}},
        {"below", {1, 0}, QPoint(40, 280), {{1, 1}, {1, 2}, {1, 3}, {1, 3}}},
        {"above and left", {3, 2}, QPoint(-20, -20), {{2, 1}, {1, 0}, {0, 0}, {0, 0}}},
        {"on the left border", {2, 0}, QPoint(1, 20), {{1, 0}, {0, 0}, {0, 0}}},
        {"on the right border", {2, 0}, QPoint(261, 20), {{3, 0}, {3, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Picks.clear();
        QTest::mousePress(Grid, Qt::LeftButton, {}, CellCentre(c.Pressed.Col, c.Pressed.Row));
        QTest::mouseMove(Grid, c.Pointer);
        EXPECT_EQ(Grid->Col(), c.Pressed.Col);
        EXPECT_EQ(Grid->Row(), c.Pressed.Row);
        for (const TGridCoord& expected : c.Steps) {
            Grid->StepTowardsPointer();
            EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), expected);
        }
        EXPECT_TRUE(Picks.empty());
        QTest::mouseRelease(Grid, Qt::LeftButton, {}, c.Pointer);
        EXPECT_EQ(Picks, TCells{c.Steps.back()});
    }
}

TEST_F(DrawGridTest, BackOnTheCellsTheCellFollowsThePointerAndStepsNoMore) {
    QTest::mousePress(Grid, Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseMove(Grid, QPoint(300, 20));
    Grid->StepTowardsPointer();
    QTest::mouseMove(Grid, CellCentre(0, 3));
    Grid->StepTowardsPointer();
    EXPECT_EQ(Grid->Col(), 0);
    EXPECT_EQ(Grid->Row(), 3);
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, CellCentre(0, 3));

    // After the release nothing is held, so nothing steps.
    QTest::mouseMove(Grid, QPoint(300, 20));
    Grid->StepTowardsPointer();
    EXPECT_EQ(Grid->Col(), 0);
    EXPECT_EQ(Picks, (TCells{{0, 3}}));
}

TEST_F(DrawGridTest, TheEdgeTimerWalksTheHeldCellToTheLastColumn) {
    QTest::mousePress(Grid, Qt::LeftButton, {}, CellCentre(0, 2));
    QTest::mouseMove(Grid, QPoint(300, CellCentre(0, 2).y()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Grid->Col() == 3; }, 5000));
    QTest::qWait(3 * TDrawGrid::EdgeStepMs);
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_TRUE(Picks.empty());
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, QPoint(300, CellCentre(0, 2).y()));
    EXPECT_EQ(Picks, (TCells{{3, 2}}));
}

// ---------------------------------------------------------------------------------------------
// Picking with the keys

TEST_F(DrawGridTest, KeysPickOnlyWhenTheyMoveTheCurrentCell) {
    struct TCase {
        TGridCoord Start;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::optional<TGridCoord> Expected; // none: the key picks nothing
    };
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const TCase cases[] = {
        {{0, 0}, Qt::Key_Right, none, TGridCoord{1, 0}},
        {{1, 0}, Qt::Key_Left, none, TGridCoord{0, 0}},
        {{0, 0}, Qt::Key_Left, none, std::nullopt},
        {{3, 1}, Qt::Key_Right, none, std::nullopt},
        {{1, 0}, Qt::Key_Up, none, std::nullopt},
        {{1, 3}, Qt::Key_Down, none, std::nullopt},
        {{1, 1}, Qt::Key_Up, none, TGridCoord{1, 0}},
        {{1, 1}, Qt::Key_Down, none, TGridCoord{1, 2}},
        {{2, 2}, Qt::Key_Home, none, TGridCoord{0, 2}},
        {{2, 2}, Qt::Key_Left, ctrl, TGridCoord{0, 2}},
        {{1, 2}, Qt::Key_End, none, TGridCoord{3, 2}},
        {{1, 2}, Qt::Key_Right, ctrl, TGridCoord{3, 2}},
        {{2, 2}, Qt::Key_PageUp, none, TGridCoord{2, 0}},
        {{2, 2}, Qt::Key_PageUp, ctrl, TGridCoord{2, 0}},
        {{2, 1}, Qt::Key_PageDown, none, TGridCoord{2, 3}},
        {{2, 1}, Qt::Key_PageDown, ctrl, TGridCoord{2, 3}},
        {{2, 2}, Qt::Key_Home, ctrl, TGridCoord{0, 0}},
        {{1, 2}, Qt::Key_End, ctrl, TGridCoord{3, 3}},
        {{3, 3}, Qt::Key_End, ctrl, std::nullopt},
        {{0, 2}, Qt::Key_Home, none, std::nullopt},
        {{1, 1}, Qt::Key_Right, shift, TGridCoord{2, 1}},
        {{1, 1}, Qt::Key_End, shift | ctrl, TGridCoord{3, 3}},
        {{1, 1}, Qt::Key_PageDown, shift, TGridCoord{1, 3}},
        {{1, 1}, Qt::Key_Right, Qt::KeypadModifier, TGridCoord{2, 1}},
        {{1, 1}, Qt::Key_Right, Qt::AltModifier, std::nullopt},
        {{1, 1}, Qt::Key_Up, ctrl, std::nullopt},
        {{1, 1}, Qt::Key_Down, ctrl, std::nullopt},
        {{1, 1}, Qt::Key_Return, none, std::nullopt},
        {{1, 1}, Qt::Key_Enter, none, std::nullopt},
        {{1, 1}, Qt::Key_F2, none, std::nullopt},
        {{1, 1}, Qt::Key_Space, none, std::nullopt},
        {{1, 1}, Qt::Key_A, none, std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << Qt::Key(c.Key) << " modifiers " << c.Modifiers.toInt() << " from "
                     << c.Start.Col << ", " << c.Start.Row);
        MakeCurrent(c.Start.Col, c.Start.Row);
        QTest::keyClick(Grid, c.Key, c.Modifiers);
        const TGridCoord now{Grid->Col(), Grid->Row()};
        if (c.Expected) {
            EXPECT_EQ(Picks, TCells{*c.Expected});
        } else {
            EXPECT_TRUE(Picks.empty());
            EXPECT_EQ(now, c.Start);
        }
    }
}

TEST_F(DrawGridTest, RightThenLeftTwicePicksTwiceAfterStartUp) {
    QTest::keyClick(Grid, Qt::Key_Right);
    QTest::keyClick(Grid, Qt::Key_Left);
    QTest::keyClick(Grid, Qt::Key_Left);
    EXPECT_EQ(Picks, (TCells{{1, 0}, {0, 0}}));
}

TEST_F(DrawGridTest, TabAndShiftTabMoveTheFocusAndPickNothing) {
    QTest::keyClick(Grid, Qt::Key_Tab);
    EXPECT_TRUE(Other->hasFocus());
    Grid->setFocus();
    QTest::keyClick(Grid, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(Other->hasFocus());
    QTest::keyClick(Other, Qt::Key_Tab);
    EXPECT_TRUE(Grid->hasFocus()); // Tab reaches the grid
    EXPECT_TRUE(Picks.empty());
    EXPECT_EQ(Grid->Col(), 0);
    EXPECT_EQ(Grid->Row(), 0);
}

// ---------------------------------------------------------------------------------------------
// Picking with the wheel

TEST_F(DrawGridTest, EachNotchTowardsThePlayerPicksOneRowDownWhileThereIsOne) {
    struct TCase {
        const char* Name;
        int StartRow;
        std::vector<int> Deltas;
        std::vector<int> PickedRows;
        bool Inverted = false; // the desktop reverses the reported direction
    };
    const TCase cases[] = {
        {"one notch down", 1, {-120}, {2}},
        {"one notch up", 2, {120}, {1}},
        {"at the last row", 3, {-120}, {}},
        {"at the first row", 0, {120}, {}},
        {"two notches at once", 1, {-240}, {2, 3}},
        {"two notches, one row left", 2, {-240}, {3}},
        {"half notches add up", 1, {-60, -60}, {2}},
        {"a half notch alone", 1, {-60, 60}, {}},
        {"towards the player, reported inverted", 1, {120}, {2}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeCurrent(2, c.StartRow);
        for (const int delta : c.Deltas) {
            TurnWheelOnGrid(delta, c.Inverted);
        }
        TCells expected;
        for (const int row : c.PickedRows) {
            expected.push_back({2, row});
        }
        EXPECT_EQ(Picks, expected);
    }
}

TEST_F(DrawGridTest, TheWheelDoesNothingWithoutTheFocus) {
    MakeCurrent(1, 1);
    Other->setFocus();
    TurnWheelOnGrid(-120);
    EXPECT_TRUE(Picks.empty());
    EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(DrawGridTest, WithTheForwarderTheWheelOverAnyControlGoesToTheFocusedGrid) {
    const QPoint overOther = Other->geometry().center();
    const QPoint overGrid = Grid->geometry().center();

    // Without it, the window hands the wheel to the control under the pointer.
    TurnWheelOverWindow(overOther, -120);
    EXPECT_EQ(Other->Wheels, 1);
    EXPECT_TRUE(Picks.empty());

    const TWheelForwarder forwarder(Grid);
    TurnWheelOverWindow(overOther, -120);
    EXPECT_EQ(Other->Wheels, 1);
    EXPECT_EQ(Picks, (TCells{{0, 1}}));

    // Over the grid itself one notch is still one row.
    TurnWheelOverWindow(overGrid, -120);
    EXPECT_EQ(Picks, (TCells{{0, 1}, {0, 2}}));

    // Once the grid has lost the focus, the control under the pointer has the wheel again.
    Other->setFocus();
    TurnWheelOverWindow(overOther, -120);
    TurnWheelOverWindow(overGrid, -120);
    EXPECT_EQ(Other->Wheels, 2);
    EXPECT_EQ(Picks, (TCells{{0, 1}, {0, 2}}));
}

TEST_F(DrawGridTest, TheForwarderStopsWhenItOrItsTargetIsGone) {
    { const TWheelForwarder forwarder(Grid); }
    TurnWheelOverWindow(Other->geometry().center(), -120);
    EXPECT_EQ(Other->Wheels, 1);

    const TWheelForwarder forwarder(Grid);
    delete Grid;
    Grid = nullptr;
    TurnWheelOverWindow(Other->geometry().center(), -120);
    EXPECT_EQ(Other->Wheels, 2);
}

// ---------------------------------------------------------------------------------------------
// The border of the real window's grid

// The tokens of the board in play, in reading order.
std::vector<char> Tokens(const TBoard& board) {
    std::vector<char> sides;
    for (std::int32_t row = 0; row < board.Size; ++row) {
        for (std::int32_t col = 0; col < board.Size; ++col) {
            sides.push_back(board.TokenColor(col, row));
        }
    }
    return sides;
}

// The grid in the real window, as the player meets it after start-up.
class TWindowGridTest : public TForm1Fixture {};

TEST_F(TWindowGridTest, APressOnTheGridsBorderTurnsNoTokenHeldOrDragged) {
    TDrawGrid* grid = Form->DrawGrid1;
    QWindow* window = Form->windowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(grid->size(), QSize(263, 263));
    const auto inWindow = [&](QPoint gridPoint) { return grid->mapTo(Form.get(), gridPoint); };
    struct TCase {
        const char* Name;
        QPoint Pressed; // in the grid's widget coordinates, on the border
        QPoint Released;
    };
    const TCase cases[] = {
        {"left border, released there", QPoint(1, 130), QPoint(1, 130)},
        {"top border, dragged onto a token", QPoint(40, 0), CellCentre(2, 2)},
        {"right border, dragged off the grid", QPoint(262, 40), QPoint(300, 40)},
        {"bottom border, dragged along it", QPoint(200, 261), QPoint(20, 261)},
    };
    const std::vector<char> before = Tokens(*Form->Game().CurrentBoard());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(c.Pressed));
        // Held long enough for several steps towards an edge, if any were running.
        QTest::qWait(3 * TDrawGrid::EdgeStepMs);
        QTest::mouseMove(window, inWindow(c.Released));
        QTest::qWait(3 * TDrawGrid::EdgeStepMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(c.Released));
        EXPECT_EQ(grid->Col(), 0);
        EXPECT_EQ(grid->Row(), 0);
        EXPECT_EQ(Form->Game().CurrentMoveCount(), 0);
        EXPECT_EQ(Tokens(*Form->Game().CurrentBoard()), before);
    }
    // A press on a token right beside the border is still a move.
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(FromClient(QPoint(0, 0))));
    EXPECT_EQ(Form->Game().CurrentMoveCount(), 1);
    EXPECT_NE(Tokens(*Form->Game().CurrentBoard()), before);
}

} // namespace
