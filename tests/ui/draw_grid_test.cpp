// The board grid on its own and in the real window: fitting, painting, the canvas, and the
// cells that the mouse, the keys and the wheel pick.
#include "DrawGrid.h"
#include "TokenColors.h"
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

void PrintTo(const TGridCoord& Cell, std::ostream* Out) {
    *Out << "(" << Cell.Col << ", " << Cell.Row << ")";
}

void PrintTo(const TCellRect& Rect, std::ostream* Out) {
    *Out << "{" << Rect.Left << ", " << Rect.Top << ", " << Rect.Right << ", " << Rect.Bottom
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
    void wheelEvent(QWheelEvent* Event) override {
        ++Wheels;
        Event->accept();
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
                              TGridCanvas& Canvas) {
            Canvas.SetBrushColor(clGreen);
            Canvas.FillRect(Rect);
            Canvas.SetBrushColor(WhiteToken(ACol, ARow) ? clWhite : clBlack);
            Canvas.Ellipse(Rect);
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
    void TurnWheelOverWindow(QPoint WindowPoint, int AngleDelta) {
        QWindow* Handle = Window.windowHandle();
        QWheelEvent Event(WindowPoint, Handle->mapToGlobal(WindowPoint), QPoint(),
                          QPoint(0, AngleDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(Handle, &Event);
    }

    void TurnWheelOnGrid(int AngleDelta, bool Inverted = false) {
        const QPoint Pos = CellCentre(1, 1);
        QWheelEvent Event(Pos, Grid->mapToGlobal(Pos), QPoint(), QPoint(0, AngleDelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, Inverted);
        QApplication::sendEvent(Grid, &Event);
    }

    QWidget Window;
    TDrawGrid* Grid = nullptr;
    TWheelProbe* Other = nullptr;
    std::vector<TGridCoord> Picks;
};

using Cells = std::vector<TGridCoord>;

// ---------------------------------------------------------------------------------------------
// The geometry that painting, picking and fitting share

TEST(GridGeometryTest, APixelMapsBackToTheCellWhoseStartAndLineItCovers) {
    struct Case {
        std::int32_t Side;
        std::int32_t Line;
        std::int32_t Index;
    };
    const Case Cases[] = {{64, 1, 0},
                          {64, 1, 3},
                          {24, 1, 9},
                          {130, 1, 1},
                          {0, 1, 7},
                          {5, 3, 4},
                          {GridMaxCellSide, 1, GridMaxCount - 1}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message()
                     << "side " << C.Side << " line " << C.Line << " index " << C.Index);
        const std::int32_t Start = GridCellStart(C.Index, C.Side, C.Line);
        EXPECT_EQ(Start, C.Index * (C.Side + C.Line));
        // The cell's first and last pixel and the last pixel of the line after it.
        EXPECT_EQ(GridCellIndexAt(Start, C.Side, C.Line), C.Index);
        EXPECT_EQ(GridCellIndexAt(Start + C.Side + C.Line - 1, C.Side, C.Line), C.Index);
        EXPECT_EQ(GridCellIndexAt(Start + C.Side + C.Line, C.Side, C.Line), C.Index + 1);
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
    for (const TFittedSize& C : FittedSizes) {
        SCOPED_TRACE(C.N);
        Grid->setGeometry(QRect(GridOrigin, QSize(LayoutGridSide, LayoutGridSide)));
        Grid->SetColCount(C.N);
        Grid->SetRowCount(C.N);
        Grid->SetDefaultColWidth(C.CellSide);
        Grid->SetDefaultRowHeight(C.CellSide);
        FitGridToCells(*Grid);

        EXPECT_EQ(Grid->geometry(), QRect(GridOrigin, QSize(C.Outer, C.Outer)));
        EXPECT_EQ(Grid->ColCount(), C.N);
        EXPECT_EQ(Grid->RowCount(), C.N);
        EXPECT_EQ(Grid->DefaultColWidth(), C.CellSide);
        EXPECT_EQ(Grid->DefaultRowHeight(), C.CellSide);
        EXPECT_EQ(Grid->VisibleColCount(), C.N);
        EXPECT_EQ(Grid->VisibleRowCount(), C.N);

        // The smallest such size: one pixel less hides the last column and row.
        Grid->resize(C.Outer - 1, C.Outer - 1);
        EXPECT_EQ(Grid->VisibleColCount(), C.N - 1);
        EXPECT_EQ(Grid->VisibleRowCount(), C.N - 1);
    }
}

TEST_F(DrawGridTest, FittingDoesNotDependOnTheSizeBefore) {
    Grid->resize(40, 500);
    FitGridToCells(*Grid);
    EXPECT_EQ(Grid->size(), QSize(263, 263));
}

TEST_F(DrawGridTest, VisibleCountsCountWholeCellsAndNeverFallBelowOne) {
    struct Case {
        int ClientWidth;
        int Expected;
    };
    // Four 64-pixel columns: a column fits with its line after it, except the last counted.
    const Case Cases[] = {{259, 4}, {258, 3}, {400, 4}, {194, 3},
                          {193, 2}, {64, 1},  {3, 1},   {0, 1}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.ClientWidth);
        Grid->resize(C.ClientWidth + 2 * Border, C.ClientWidth + 2 * Border);
        EXPECT_EQ(Grid->VisibleColCount(), C.Expected);
        EXPECT_EQ(Grid->VisibleRowCount(), C.Expected);
    }
}

TEST_F(DrawGridTest, CellRectanglesEndJustOutsideTheCell) {
    EXPECT_EQ(Grid->CellRect(0, 0), (TCellRect{0, 0, 64, 64}));
    EXPECT_EQ(Grid->CellRect(2, 1), (TCellRect{130, 65, 194, 129}));
    EXPECT_EQ(Grid->CellRect(3, 3), (TCellRect{195, 195, 259, 259}));
    EXPECT_EQ(Grid->CellRect(2, 1).ToQRect(), QRect(130, 65, 64, 64));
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

bool IsColumnOf(const QImage& Image, int X, QRgb Color) {
    for (int Y = Border; Y < Image.height() - Border; ++Y) {
        if (Image.pixel(X, Y) != Color) {
            return false;
        }
    }
    return true;
}

bool IsRowOf(const QImage& Image, int Y, QRgb Color) {
    for (int X = Border; X < Image.width() - Border; ++X) {
        if (Image.pixel(X, Y) != Color) {
            return false;
        }
    }
    return true;
}

TEST_F(DrawGridTest, FourByFourShowsThreeSilverLinesEachWayAndNoneAlongTheBorder) {
    const QImage Image = Grid->grab().toImage();
    ASSERT_EQ(Image.size(), QSize(263, 263));

    std::set<int> LineColumns;
    std::set<int> LineRows;
    for (int I = Border; I < 263 - Border; ++I) {
        if (IsColumnOf(Image, I, clSilver)) {
            LineColumns.insert(I - Border);
        }
        if (IsRowOf(Image, I, clSilver)) {
            LineRows.insert(I - Border);
        }
    }
    EXPECT_EQ(LineColumns, (std::set<int>{64, 129, 194}));
    EXPECT_EQ(LineRows, (std::set<int>{64, 129, 194}));
}

TEST_F(DrawGridTest, EachCellShowsItsDiscOnGreenTouchingTheFourSides) {
    const QImage Image = Grid->grab().toImage();
    const auto At = [&](int X, int Y) { return Image.pixel(FromClient(QPoint(X, Y))); };
    for (int Row = 0; Row < 4; ++Row) {
        for (int Col = 0; Col < 4; ++Col) {
            SCOPED_TRACE(testing::Message() << "cell " << Col << ", " << Row);
            const int L = Col * Pitch;
            const int T = Row * Pitch;
            const int R = L + Side - 1; // last pixel of the cell
            const int B = T + Side - 1;
            EXPECT_EQ(At(L + Side / 2, T + Side / 2), WhiteToken(Col, Row) ? clWhite : clBlack);
            for (const QPoint Corner : {QPoint(L, T), QPoint(R, T), QPoint(L, B), QPoint(R, B)}) {
                EXPECT_EQ(At(Corner.x(), Corner.y()), clGreen);
            }
            // The outline meets each side in its middle.
            EXPECT_EQ(At(L + Side / 2, T), clSilver);
            EXPECT_EQ(At(L + Side / 2, B), clSilver);
            EXPECT_EQ(At(L, T + Side / 2), clSilver);
            EXPECT_EQ(At(R, T + Side / 2), clSilver);
        }
    }
}

TEST_F(DrawGridTest, CellsAreDrawnInReadingOrderWithTheLinePenAndTheirRectangles) {
    struct Call {
        TGridCoord Cell;
        TCellRect Rect;
        QColor Pen;
        int PenWidth;
    };
    std::vector<Call> Calls;
    Grid->OnDrawCell = [&](std::int32_t ACol, std::int32_t ARow, const TCellRect& Rect,
                           TGridCanvas& Canvas) {
        Calls.push_back({{ACol, ARow}, Rect, Canvas.PenColor(), Canvas.PenWidth()});
        // Handlers change the brush; the pen stays the grid's for the next cell.
        Canvas.SetBrushColor(clBlack);
        Canvas.FillRect(Rect);
    };
    Grid->grab();

    ASSERT_EQ(Calls.size(), 16u);
    for (std::size_t I = 0; I < Calls.size(); ++I) {
        const int Col = static_cast<int>(I % 4);
        const int Row = static_cast<int>(I / 4);
        SCOPED_TRACE(I);
        EXPECT_EQ(Calls[I].Cell, (TGridCoord{Col, Row}));
        EXPECT_EQ(Calls[I].Rect, (TCellRect{Col * 65, Row * 65, Col * 65 + 64, Row * 65 + 64}));
        EXPECT_EQ(Calls[I].Pen, QColor(clSilver));
        EXPECT_EQ(Calls[I].PenWidth, 1);
    }
}

TEST_F(DrawGridTest, OnlyCellsMeetingTheUpdateRegionAreDrawn) {
    struct Case {
        const char* Name;
        QRect Client; // the region to paint, in client coordinates
        Cells Expected;
    };
    const Case Cases[] = {
        {"one pixel inside a cell", QRect(140, 70, 1, 1), {{2, 1}}},
        {"a vertical line only", QRect(64, 0, 1, 259), {}},
        {"across a horizontal line", QRect(10, 120, 1, 20), {{0, 1}, {0, 2}}},
        {"a block of four, reading order", QRect(60, 60, 10, 10), {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Cells Drawn;
        Grid->OnDrawCell = [&](std::int32_t ACol, std::int32_t ARow, const TCellRect&,
                               TGridCanvas&) {
            Drawn.push_back({ACol, ARow});
        };
        QImage Target(Grid->size(), QImage::Format_RGB32);
        Grid->render(&Target, QPoint(), QRegion(C.Client.translated(Border, Border)));
        EXPECT_EQ(Drawn, C.Expected);
    }
}

TEST_F(DrawGridTest, AreaBeyondTheCellsOfAnUnfittedGridShowsTheGridColour) {
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    Grid->SetDefaultColWidth(10);
    Grid->SetDefaultRowHeight(10);
    Grid->resize(100, 100);
    Grid->OnDrawCell = [](std::int32_t, std::int32_t, const TCellRect& Rect, TGridCanvas& Canvas) {
        Canvas.SetBrushColor(clBlack);
        Canvas.FillRect(Rect);
    };
    const QImage Image = Grid->grab().toImage();
    const auto At = [&](int X, int Y) { return Image.pixel(FromClient(QPoint(X, Y))); };
    EXPECT_EQ(At(5, 5), clBlack);
    EXPECT_EQ(At(16, 16), clBlack);
    EXPECT_EQ(At(10, 5), clSilver);
    EXPECT_EQ(At(21, 5), clSilver); // the line after the last column
    EXPECT_EQ(At(5, 21), clSilver);
    EXPECT_EQ(At(22, 5), clGreen);
    EXPECT_EQ(At(5, 22), clGreen);
    EXPECT_EQ(At(95, 95), clGreen);
}

// ---------------------------------------------------------------------------------------------
// The canvas, measured on its own image

constexpr QRgb Background = qRgb(255, 0, 255);
constexpr QRgb Fill = qRgb(255, 0, 0);
constexpr QRgb Outline = qRgb(0, 0, 255);

struct TPainted {
    QImage Image;
    bool At(int X, int Y) const { return Image.pixel(X, Y) != Background; }
};

template <typename Draw> TPainted PaintOnImage(Draw&& DrawIt) {
    TPainted Result{QImage(200, 200, QImage::Format_RGB32)};
    Result.Image.fill(Background);
    QPainter Painter(&Result.Image);
    TGridCanvas Canvas(Painter);
    Canvas.SetBrushColor(Fill);
    Canvas.SetPenColor(Outline);
    DrawIt(Canvas);
    return Result;
}

TEST(GridCanvasTest, EllipseTouchesTheFourSidesIsSymmetricAndStaysInside) {
    struct Case {
        TCellRect Rect;
        int PenWidth;
    };
    const Case Cases[] = {
        {{10, 20, 74, 84}, 1}, {{3, 5, 27, 29}, 1},   {{0, 0, 130, 130}, 1}, {{40, 40, 91, 91}, 1},
        {{7, 9, 47, 29}, 1},   {{20, 30, 84, 94}, 3}, {{50, 50, 85, 85}, 2},
    };
    for (const Case& C : Cases) {
        const TCellRect& R = C.Rect;
        SCOPED_TRACE(testing::Message() << "rect " << R.Left << "," << R.Top << "," << R.Right
                                        << "," << R.Bottom << " pen " << C.PenWidth);
        const TPainted P = PaintOnImage([&](TGridCanvas& Canvas) {
            Canvas.SetPenWidth(C.PenWidth);
            Canvas.Ellipse(R);
        });
        bool Top = false, Bottom = false, Left = false, Right = false, Outside = false,
             Asymmetric = false;
        for (int Y = 0; Y < 200; ++Y) {
            for (int X = 0; X < 200; ++X) {
                if (!P.At(X, Y)) {
                    continue;
                }
                const bool Inside = X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
                Outside = Outside || !Inside;
                if (!Inside) {
                    continue;
                }
                Top = Top || Y == R.Top;
                Bottom = Bottom || Y == R.Bottom - 1;
                Left = Left || X == R.Left;
                Right = Right || X == R.Right - 1;
                Asymmetric = Asymmetric || !P.At(R.Left + R.Right - 1 - X, Y) ||
                             !P.At(X, R.Top + R.Bottom - 1 - Y);
            }
        }
        EXPECT_FALSE(Outside);
        EXPECT_TRUE(Top && Bottom && Left && Right);
        EXPECT_FALSE(Asymmetric);
        EXPECT_EQ(P.Image.pixel((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2), Fill);
        EXPECT_EQ(P.Image.pixel((R.Left + R.Right) / 2, R.Top), Outline);
        EXPECT_FALSE(P.At(R.Left, R.Top));
        EXPECT_FALSE(P.At(R.Right - 1, R.Bottom - 1));
    }
}

TEST(GridCanvasTest, FillRectCoversExactlyTheRectangleAndEmptyOnesNothing) {
    const TCellRect R{10, 20, 74, 84};
    const TPainted P = PaintOnImage([&](TGridCanvas& Canvas) {
        Canvas.FillRect(R);
        Canvas.FillRect(TCellRect{150, 150, 150, 190}); // no width
        Canvas.Ellipse(TCellRect{160, 160, 190, 160});  // no height
    });
    for (int Y = 0; Y < 200; ++Y) {
        for (int X = 0; X < 200; ++X) {
            const bool Inside = X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
            ASSERT_EQ(P.Image.pixel(X, Y), Inside ? Fill : Background) << X << ", " << Y;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Picking with the mouse

TEST_F(DrawGridTest, AClickPicksTheCellUnderThePointerAndLinePixelsGoLeftAndUp) {
    struct Case {
        const char* Name;
        QPoint Client;
        TGridCoord Expected;
    };
    const Case Cases[] = {
        {"inside a cell", QPoint(2 * Pitch + 10, Pitch + 50), {2, 1}},
        {"the vertical line after column 1", QPoint(129, 10), {1, 0}},
        {"the horizontal line after row 2", QPoint(10, 194), {0, 2}},
        {"where both lines cross", QPoint(64, 64), {0, 0}},
        {"the last client pixel", QPoint(258, 258), {3, 3}},
        {"the current cell again", QPoint(258, 258), {3, 3}},
        {"the first client pixel", QPoint(0, 0), {0, 0}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Picks.clear();
        QTest::mouseClick(Grid, Qt::LeftButton, {}, FromClient(C.Client));
        EXPECT_EQ(Picks, Cells{C.Expected});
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
    using S = TGestureStep;
    const QPoint BelowTheGrid(140, 320);
    // Pixels of the 2-pixel border, which belong to no cell.
    const QPoint LeftBorder(0, 100);
    const QPoint TopBorder(100, 1);
    const QPoint RightBorder(261, 100);
    const QPoint BottomBorder(100, 262);
    struct Case {
        const char* Name;
        std::vector<TGestureStep> Steps;
        Cells Picked;
    };
    const Case Cases[] = {
        {"press and release on one cell",
         {{S::Press, CellCentre(1, 2), {1, 2}}, {S::Release, CellCentre(1, 2), {1, 2}}},
         {{1, 2}}},
        {"a drag follows the pointer and picks where it is released",
         {{S::Press, CellCentre(0, 0), {0, 0}},
          {S::Move, CellCentre(1, 0), {1, 0}},
          {S::Move, CellCentre(2, 1), {2, 1}},
          {S::Release, CellCentre(2, 1), {2, 1}}},
         {{2, 1}}},
        {"a release elsewhere without a move picks the cell of the release",
         {{S::Press, CellCentre(0, 0), {0, 0}}, {S::Release, CellCentre(3, 2), {3, 2}}},
         {{3, 2}}},
        {"a release off the cells picks the last cell reached",
         {{S::Press, CellCentre(1, 1), {1, 1}},
          {S::Move, CellCentre(2, 3), {2, 3}},
          {S::Move, BelowTheGrid, {2, 3}},
          {S::Release, BelowTheGrid, {2, 3}}},
         {{2, 3}}},
        {"a press on the left border picks nothing",
         {{S::Press, LeftBorder, {0, 0}}, {S::Release, LeftBorder, {0, 0}}},
         {}},
        {"a press on the top border, held, steps nothing",
         {{S::Press, TopBorder, {0, 0}}, {S::Hold, {}, {0, 0}}, {S::Release, TopBorder, {0, 0}}},
         {}},
        {"a press on the right border dragged onto a cell follows nothing",
         {{S::Press, RightBorder, {0, 0}},
          {S::Move, CellCentre(2, 2), {0, 0}},
          {S::Hold, {}, {0, 0}},
          {S::Release, CellCentre(2, 2), {0, 0}}},
         {}},
        {"a press on the bottom border dragged off the grid steps nothing",
         {{S::Press, BottomBorder, {0, 0}},
          {S::Move, BelowTheGrid, {0, 0}},
          {S::Hold, {}, {0, 0}},
          {S::Release, BelowTheGrid, {0, 0}}},
         {}},
        {"a press on the border's corner picks nothing",
         {{S::Press, QPoint(262, 262), {0, 0}}, {S::Release, QPoint(262, 262), {0, 0}}},
         {}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        MakeCurrent(0, 0);
        Other->setFocus();
        for (const TGestureStep& Step : C.Steps) {
            switch (Step.Kind) {
            case S::Press:
                QTest::mousePress(Grid, Qt::LeftButton, {}, Step.At);
                // Wherever it lands on the grid, a press takes the focus.
                EXPECT_TRUE(Grid->hasFocus());
                break;
            case S::Move:
                QTest::mouseMove(Grid, Step.At);
                break;
            case S::Hold:
                // Long enough for several steps towards an edge, if any were running.
                QTest::qWait(3 * TDrawGrid::EdgeStepMs);
                break;
            case S::Release:
                EXPECT_TRUE(Picks.empty()) << "picked before the release";
                QTest::mouseRelease(Grid, Qt::LeftButton, {}, Step.At);
                break;
            }
            EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), Step.CurrentAfter)
                << "after step " << (&Step - C.Steps.data());
        }
        EXPECT_EQ(Picks, C.Picked);
    }
}

TEST_F(DrawGridTest, ADoubleClickPicksOnce) {
    const QPoint Pos = CellCentre(2, 2);
    QTest::mousePress(Grid, Qt::LeftButton, {}, Pos);
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, Pos);
    QTest::mouseDClick(Grid, Qt::LeftButton, {}, Pos);
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, Pos);
    EXPECT_EQ(Picks, (Cells{{2, 2}}));
}

TEST_F(DrawGridTest, RightAndMiddleButtonsPickNothingAndLeaveTheCell) {
    for (const Qt::MouseButton Button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(Button);
        QTest::mouseClick(Grid, Button, {}, CellCentre(3, 1));
        QTest::mousePress(Grid, Button, {}, CellCentre(2, 1));
        QTest::mouseRelease(Grid, Button, {}, CellCentre(2, 1));
        QTest::mouseDClick(Grid, Button, {}, CellCentre(2, 1));
        QTest::mouseRelease(Grid, Button, {}, CellCentre(2, 1));
    }
    EXPECT_TRUE(Picks.empty());
    EXPECT_EQ(Grid->Col(), 0);
    EXPECT_EQ(Grid->Row(), 0);
}

TEST_F(DrawGridTest, BeyondAnEdgeTheCellStepsTowardsItUntilItsRowOrColumn) {
    struct Case {
        const char* Name;
        TGridCoord Pressed;
        QPoint Pointer; // widget coordinates, outside the cells
        Cells Steps;    // the current cell after each step
    };
    const Case Cases[] = {
        {"right", {0, 1}, QPoint(300, 100), {{1, 1}, {2, 1}, {3, 1}, {3, 1}}},
        {"below", {1, 0}, QPoint(40, 280), {{1, 1}, {1, 2}, {1, 3}, {1, 3}}},
        {"above and left", {3, 2}, QPoint(-20, -20), {{2, 1}, {1, 0}, {0, 0}, {0, 0}}},
        {"on the left border", {2, 0}, QPoint(1, 20), {{1, 0}, {0, 0}, {0, 0}}},
        {"on the right border", {2, 0}, QPoint(261, 20), {{3, 0}, {3, 0}}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Picks.clear();
        QTest::mousePress(Grid, Qt::LeftButton, {}, CellCentre(C.Pressed.Col, C.Pressed.Row));
        QTest::mouseMove(Grid, C.Pointer);
        EXPECT_EQ(Grid->Col(), C.Pressed.Col);
        EXPECT_EQ(Grid->Row(), C.Pressed.Row);
        for (const TGridCoord& Expected : C.Steps) {
            Grid->StepTowardsPointer();
            EXPECT_EQ((TGridCoord{Grid->Col(), Grid->Row()}), Expected);
        }
        EXPECT_TRUE(Picks.empty());
        QTest::mouseRelease(Grid, Qt::LeftButton, {}, C.Pointer);
        EXPECT_EQ(Picks, Cells{C.Steps.back()});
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
    EXPECT_EQ(Picks, (Cells{{0, 3}}));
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
    EXPECT_EQ(Picks, (Cells{{3, 2}}));
}

// ---------------------------------------------------------------------------------------------
// Picking with the keys

TEST_F(DrawGridTest, KeysPickOnlyWhenTheyMoveTheCurrentCell) {
    struct Case {
        TGridCoord Start;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::optional<TGridCoord> Expected; // none: the key picks nothing
    };
    const Qt::KeyboardModifiers None;
    const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
    const Case Cases[] = {
        {{0, 0}, Qt::Key_Right, None, TGridCoord{1, 0}},
        {{1, 0}, Qt::Key_Left, None, TGridCoord{0, 0}},
        {{0, 0}, Qt::Key_Left, None, std::nullopt},
        {{3, 1}, Qt::Key_Right, None, std::nullopt},
        {{1, 0}, Qt::Key_Up, None, std::nullopt},
        {{1, 3}, Qt::Key_Down, None, std::nullopt},
        {{1, 1}, Qt::Key_Up, None, TGridCoord{1, 0}},
        {{1, 1}, Qt::Key_Down, None, TGridCoord{1, 2}},
        {{2, 2}, Qt::Key_Home, None, TGridCoord{0, 2}},
        {{2, 2}, Qt::Key_Left, Ctrl, TGridCoord{0, 2}},
        {{1, 2}, Qt::Key_End, None, TGridCoord{3, 2}},
        {{1, 2}, Qt::Key_Right, Ctrl, TGridCoord{3, 2}},
        {{2, 2}, Qt::Key_PageUp, None, TGridCoord{2, 0}},
        {{2, 2}, Qt::Key_PageUp, Ctrl, TGridCoord{2, 0}},
        {{2, 1}, Qt::Key_PageDown, None, TGridCoord{2, 3}},
        {{2, 1}, Qt::Key_PageDown, Ctrl, TGridCoord{2, 3}},
        {{2, 2}, Qt::Key_Home, Ctrl, TGridCoord{0, 0}},
        {{1, 2}, Qt::Key_End, Ctrl, TGridCoord{3, 3}},
        {{3, 3}, Qt::Key_End, Ctrl, std::nullopt},
        {{0, 2}, Qt::Key_Home, None, std::nullopt},
        {{1, 1}, Qt::Key_Right, Shift, TGridCoord{2, 1}},
        {{1, 1}, Qt::Key_End, Shift | Ctrl, TGridCoord{3, 3}},
        {{1, 1}, Qt::Key_PageDown, Shift, TGridCoord{1, 3}},
        {{1, 1}, Qt::Key_Right, Qt::KeypadModifier, TGridCoord{2, 1}},
        {{1, 1}, Qt::Key_Right, Qt::AltModifier, std::nullopt},
        {{1, 1}, Qt::Key_Up, Ctrl, std::nullopt},
        {{1, 1}, Qt::Key_Down, Ctrl, std::nullopt},
        {{1, 1}, Qt::Key_Return, None, std::nullopt},
        {{1, 1}, Qt::Key_Enter, None, std::nullopt},
        {{1, 1}, Qt::Key_F2, None, std::nullopt},
        {{1, 1}, Qt::Key_Space, None, std::nullopt},
        {{1, 1}, Qt::Key_A, None, std::nullopt},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << Qt::Key(C.Key) << " modifiers " << C.Modifiers.toInt() << " from "
                     << C.Start.Col << ", " << C.Start.Row);
        MakeCurrent(C.Start.Col, C.Start.Row);
        QTest::keyClick(Grid, C.Key, C.Modifiers);
        const TGridCoord Now{Grid->Col(), Grid->Row()};
        if (C.Expected) {
            EXPECT_EQ(Picks, Cells{*C.Expected});
        } else {
            EXPECT_TRUE(Picks.empty());
            EXPECT_EQ(Now, C.Start);
        }
    }
}

TEST_F(DrawGridTest, RightThenLeftTwicePicksTwiceAfterStartUp) {
    QTest::keyClick(Grid, Qt::Key_Right);
    QTest::keyClick(Grid, Qt::Key_Left);
    QTest::keyClick(Grid, Qt::Key_Left);
    EXPECT_EQ(Picks, (Cells{{1, 0}, {0, 0}}));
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
    struct Case {
        const char* Name;
        int StartRow;
        std::vector<int> Deltas;
        std::vector<int> PickedRows;
        bool Inverted = false; // the desktop reverses the reported direction
    };
    const Case Cases[] = {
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
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        MakeCurrent(2, C.StartRow);
        for (const int Delta : C.Deltas) {
            TurnWheelOnGrid(Delta, C.Inverted);
        }
        Cells Expected;
        for (const int Row : C.PickedRows) {
            Expected.push_back({2, Row});
        }
        EXPECT_EQ(Picks, Expected);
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
    const QPoint OverOther = Other->geometry().center();
    const QPoint OverGrid = Grid->geometry().center();

    // Without it, the window hands the wheel to the control under the pointer.
    TurnWheelOverWindow(OverOther, -120);
    EXPECT_EQ(Other->Wheels, 1);
    EXPECT_TRUE(Picks.empty());

    const TWheelForwarder Forwarder(Grid);
    TurnWheelOverWindow(OverOther, -120);
    EXPECT_EQ(Other->Wheels, 1);
    EXPECT_EQ(Picks, (Cells{{0, 1}}));

    // Over the grid itself one notch is still one row.
    TurnWheelOverWindow(OverGrid, -120);
    EXPECT_EQ(Picks, (Cells{{0, 1}, {0, 2}}));

    // Once the grid has lost the focus, the control under the pointer has the wheel again.
    Other->setFocus();
    TurnWheelOverWindow(OverOther, -120);
    TurnWheelOverWindow(OverGrid, -120);
    EXPECT_EQ(Other->Wheels, 2);
    EXPECT_EQ(Picks, (Cells{{0, 1}, {0, 2}}));
}

TEST_F(DrawGridTest, TheForwarderStopsWhenItOrItsTargetIsGone) {
    { const TWheelForwarder Forwarder(Grid); }
    TurnWheelOverWindow(Other->geometry().center(), -120);
    EXPECT_EQ(Other->Wheels, 1);

    const TWheelForwarder Forwarder(Grid);
    delete Grid;
    Grid = nullptr;
    TurnWheelOverWindow(Other->geometry().center(), -120);
    EXPECT_EQ(Other->Wheels, 2);
}

// ---------------------------------------------------------------------------------------------
// The border of the real window's grid

// The tokens of the board in play, in reading order.
std::vector<char> Tokens(const TBoard& Board) {
    std::vector<char> Sides;
    for (std::int32_t Row = 0; Row < Board.Size; ++Row) {
        for (std::int32_t Col = 0; Col < Board.Size; ++Col) {
            Sides.push_back(Board.TokenColor(Col, Row));
        }
    }
    return Sides;
}

// The grid in the real window, as the player meets it after start-up.
class TWindowGridTest : public TForm1Fixture {};

TEST_F(TWindowGridTest, APressOnTheGridsBorderTurnsNoTokenHeldOrDragged) {
    TDrawGrid* Grid = Form->DrawGrid1;
    QWindow* Window = Form->windowHandle();
    ASSERT_NE(Window, nullptr);
    ASSERT_EQ(Grid->size(), QSize(263, 263));
    const auto InWindow = [&](QPoint GridPoint) { return Grid->mapTo(Form.get(), GridPoint); };
    struct Case {
        const char* Name;
        QPoint Pressed; // in the grid's widget coordinates, on the border
        QPoint Released;
    };
    const Case Cases[] = {
        {"left border, released there", QPoint(1, 130), QPoint(1, 130)},
        {"top border, dragged onto a token", QPoint(40, 0), CellCentre(2, 2)},
        {"right border, dragged off the grid", QPoint(262, 40), QPoint(300, 40)},
        {"bottom border, dragged along it", QPoint(200, 261), QPoint(20, 261)},
    };
    const std::vector<char> Before = Tokens(*Form->Game().CurrentBoard());
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        QTest::mousePress(Window, Qt::LeftButton, {}, InWindow(C.Pressed));
        // Held long enough for several steps towards an edge, if any were running.
        QTest::qWait(3 * TDrawGrid::EdgeStepMs);
        QTest::mouseMove(Window, InWindow(C.Released));
        QTest::qWait(3 * TDrawGrid::EdgeStepMs);
        QTest::mouseRelease(Window, Qt::LeftButton, {}, InWindow(C.Released));
        EXPECT_EQ(Grid->Col(), 0);
        EXPECT_EQ(Grid->Row(), 0);
        EXPECT_EQ(Form->Game().CurrentMoveCount(), 0);
        EXPECT_EQ(Tokens(*Form->Game().CurrentBoard()), Before);
    }
    // A press on a token right beside the border is still a move.
    QTest::mouseClick(Window, Qt::LeftButton, {}, InWindow(FromClient(QPoint(0, 0))));
    EXPECT_EQ(Form->Game().CurrentMoveCount(), 1);
    EXPECT_NE(Tokens(*Form->Game().CurrentBoard()), Before);
}

} // namespace
