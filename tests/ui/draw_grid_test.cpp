// The board grid widget on its own and in the real window: what only Qt shows of it. The
// grid's rules are the model's and are tested there; here, that Qt's events reach the model,
// the frame and the fitting, the pixels painted, the timer, and the focus.
#include "Colors.h"
#include "DrawGrid.h"
#include "UiTestSupport.h"
#include "WheelForwarder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

// Drives a grid widget with mouse, key, wheel and paint events and compares the picks, the current
// cell and the pixels with worked-out values. One fixture shows a window holding the grid and a
// second focusable widget; the grid's click handler appends the current cell to a list of picks,
// which the tests read and clear between steps. Focus needs an active window, so set-up waits for
// that first. The canvas tests do without a window and judge a plain image pixel by pixel. The
// last test works on the game's main form and looks at the move count and the tokens instead.
void PrintTo(const TGridCoord& cell, std::ostream* out) {
    *out << "(" << cell.Col << ", " << cell.Row << ")";
}

namespace {

constexpr int Border = GridBorder;
constexpr int Side = StartSide;
// The step from one cell's first pixel to the next one's: 64 pixels of cell and 1 of line make 65,
// so the four columns start at client x 0, 65, 130 and 195.
constexpr int Pitch = GridPitch(Side, GridLine);

// A chequered pattern, so that neighbours differ and a cell drawn with its column or row off by
// one shows the wrong colour: (0, 0) is white, (1, 0) and (0, 1) are black.
bool WhiteToken(std::int32_t Col, std::int32_t Row) {
    return (Col + Row) % 2 == 0;
}

// Takes wheel events and the focus, so it can stand for any other control of the window.
class TWheelProbe : public QWidget {
public:
    using QWidget::QWidget;
    // Counts the wheel events that ended up here, which tells the tests whether the wheel went to
    // this control or to the grid.
    int Wheels = 0;

protected:
    void wheelEvent(QWheelEvent* event) override {
        ++Wheels;
        // Accepting ends the event's journey; Qt passes an ignored wheel event on to the parent
        // widget.
        event->accept();
    }
};

// The board view as the game sets it up: a 4 x 4 board of 64-pixel cells in a 265 x 265
// grid at 256, 120, fitted, drawn as the game draws it, with a second control beside it.
class DrawGridTest : public ::testing::Test {
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so the tests can rely on a
    // fitted grid that has the focus.
    void SetUp() override {
        Window.resize(700, 450);
        // The window owns both children and deletes them with itself, so the raw pointers need no
        // clean-up. The order of creation also sets the Tab order: the grid first, then the other
        // control.
        Grid = new TDrawGrid(&Window);
        Grid->setGeometry(QRect(GridOrigin, QSize(LayoutGridSide, LayoutGridSide)));
        Other = new TWheelProbe(&Window);
        Other->setGeometry(536, 152, 153, 233);
        // A plain QWidget takes no focus by default; without this policy Tab would have nowhere to
        // go from the grid.
        Other->setFocusPolicy(Qt::StrongFocus);

        Grid->SetColCount(StartCount);
        Grid->SetRowCount(StartCount);
        Grid->SetDefaultColWidth(Side);
        Grid->SetDefaultRowHeight(Side);
        // Fitting comes after the counts and cell sizes because it works from them: 4 cells of 64,
        // 3 lines of 1 and 2 pixels of border at either end give 263, down from the 265 set above.
        FitGridToCells(*Grid);
        Grid->OnDrawCell = [](std::int32_t ACol, std::int32_t ARow, const TCellRect& Rect,
                              TCanvas& canvas) {
            // The green square goes down first, since the ellipse leaves the corners of the cell
            // uncovered; the painting tests look for green there.
            canvas.SetBrushColor(clGreen);
            canvas.FillRect(Rect);
            canvas.SetBrushColor(WhiteToken(ACol, ARow) ? clWhite : clBlack);
            canvas.Ellipse(Rect);
        };
        // Records where the grid stands at the moment it reports a click, so a test sees both how
        // many picks were made and which cells they hit, in order.
        Grid->OnClick = [this] { Picks.push_back({Grid->Col(), Grid->Row()}); };

        Window.show();
        // A widget has the focus only while its window is active, so the focus set below could not
        // be confirmed before this wait succeeds. Showing the window also creates the native
        // handle that the wheel helper uses.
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
        // Sending to the native window rather than to a widget leaves the choice of receiver to
        // Qt, which looks for the child under the point. That choice is what the forwarder tests
        // are about.
        QWindow* handle = Window.windowHandle();
        QWheelEvent event(windowPoint, handle->mapToGlobal(windowPoint), QPoint(),
                          QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(handle, &event);
    }

    // Sends straight to the grid, past the search for the widget under the pointer, so the grid's
    // own handling is tested even while another control has the focus. One notch is 120; a
    // negative value moves a row down.
    void TurnWheelOnGrid(int angleDelta, bool inverted = false) {
        const QPoint pos = CellCentre(1, 1);
        QWheelEvent event(pos, Grid->mapToGlobal(pos), QPoint(), QPoint(0, angleDelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, inverted);
        QApplication::sendEvent(Grid, &event);
    }

    QWidget Window;
    TDrawGrid* Grid = nullptr;
    TWheelProbe* Other = nullptr;
    // The picks since the last clear, oldest first. Tests compare the whole list, so a missing,
    // extra or misplaced pick fails.
    std::vector<TGridCoord> Picks;
};

using TCells = std::vector<TGridCoord>;

// ---------------------------------------------------------------------------------------------
// Geometry and fitting

TEST_F(DrawGridTest, FitsEveryBoardSizeExactlyAndKeepsPositionCountsAndSizes) {
    for (const TFittedSize& c : FittedSizes) {
        SCOPED_TRACE(c.N);
        // Starts each round from the layout size again, because the round before left the grid
        // fitted to another board and then shrunk by a pixel.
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
        // With 4 cells of 64 the fitted side is 263. At 262 the client area is 258 pixels, one
        // short of the 259 that four cells and three lines take, so the last cell no longer counts
        // as visible.
        EXPECT_EQ(Grid->VisibleColCount(), c.N - 1);
        EXPECT_EQ(Grid->VisibleRowCount(), c.N - 1);
    }
}

// Starts far too narrow and far too tall, so a fit that merely trimmed or merely grew the old size
// would miss 263 on one of the axes.
TEST_F(DrawGridTest, FittingDoesNotDependOnTheSizeBefore) {
    Grid->resize(40, 500);
    FitGridToCells(*Grid);
    EXPECT_EQ(Grid->size(), QSize(263, 263));
}

// ---------------------------------------------------------------------------------------------
// Painting

bool IsColumnOf(const QImage& image, int x, QRgb color) {
    // Looks at the whole client height and leaves the border out at both ends. One pixel of
    // another colour rules the column out, so a disc's silver outline, which touches a cell's side
    // near its middle, is not taken for a grid line.
    for (int y = Border; y < image.height() - Border; ++y) {
        if (image.pixel(x, y) != color) {
            return false;
        }
    }
    return true;
}

bool IsRowOf(const QImage& image, int y, QRgb color) {
    // The same test as for columns with the axes swapped: the whole client width must have the
    // colour.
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
    // Lines follow the cells at 65 - 1 = 64, 130 - 1 = 129 and 195 - 1 = 194. A fourth at 259
    // would mean that the grid was fitted one line too large. Comparing sets also catches an
    // additional silver line anywhere between.
    EXPECT_EQ(lineColumns, (std::set<int>{64, 129, 194}));
    EXPECT_EQ(lineRows, (std::set<int>{64, 129, 194}));
}

TEST_F(DrawGridTest, EachCellShowsItsDiscOnGreenTouchingTheFourSides) {
    const QImage image = Grid->grab().toImage();
    const auto at = [&](int x, int y) { return image.pixel(FromClient(QPoint(x, y))); };
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
            // For column 2 the cell runs from 2 * 65 = 130 to 130 + 64 - 1 = 193; pixel 194
            // already belongs to the line.
            const int l = col * Pitch;
            const int t = row * Pitch;
            const int r = l + Side - 1; // last pixel of the cell
            const int b = t + Side - 1;
            EXPECT_EQ(at(l + Side / 2, t + Side / 2),
                      WhiteToken(col, row) ? ToQRgb(clWhite) : ToQRgb(clBlack));
            // The disc touches the sides at their middles and stays clear of the corners, so the
            // background fill must show in all four.
            for (const QPoint corner : {QPoint(l, t), QPoint(r, t), QPoint(l, b), QPoint(r, b)}) {
                EXPECT_EQ(at(corner.x(), corner.y()), ToQRgb(clGreen));
            }
            // The outline meets each side in its middle; the disc's edge is smoothed, so there
            // the outline is blended a little with what lies beside it.
            const QRgb disc = WhiteToken(col, row) ? ToQRgb(clWhite) : ToQRgb(clBlack);
            // Sorts a blended pixel to the closest of the three colours that can meet there, so
            // the check holds without knowing the exact mix that smoothing gives.
            const auto outline = [&](int x, int y) {
                return NearestOf(at(x, y), {ToQRgb(clGreen), ToQRgb(clSilver), disc});
            };
            EXPECT_EQ(outline(l + Side / 2, t), ToQRgb(clSilver));
            EXPECT_EQ(outline(l + Side / 2, b), ToQRgb(clSilver));
            EXPECT_EQ(outline(l, t + Side / 2), ToQRgb(clSilver));
            EXPECT_EQ(outline(r, t + Side / 2), ToQRgb(clSilver));
        }
    }
}

TEST_F(DrawGridTest, OnlyCellsThatTheUpdateRegionItselfMeetsAreDrawn) {
    struct TCase {
        const char* Name;
        QRegion Widget; // the region to paint, in widget coordinates
        TCells Expected;
    };
    // A region of two separate pixels. Its bounding rectangle spans cells 0 to 3 both ways, so
    // drawing by that rectangle would report 16 cells instead of 2.
    QRegion corners(QRect(FromClient(QPoint(10, 10)), QSize(1, 1)));
    corners += QRect(FromClient(QPoint(250, 250)), QSize(1, 1));
    const TCase cases[] = {
        {"one pixel inside a cell",
         QRegion(QRect(FromClient(QPoint(140, 70)), QSize(1, 1))),
         {{2, 1}}},
        // Not every cell of their bounding rectangle: only the two the region holds.
        {"two far corners", corners, {{0, 0}, {3, 3}}},
        {"the border only", QRegion(QRect(0, 0, 263, 2)), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCells drawn;
        // Replaces the fixture's drawing with a recorder, as only the calls matter here and not
        // the pixels.
        Grid->OnDrawCell = [&](std::int32_t ACol, std::int32_t ARow, const TCellRect&, TCanvas&) {
            drawn.push_back({ACol, ARow});
        };
        QImage target(Grid->size(), QImage::Format_RGB32);
        // The region limits the paint event to the given part of the widget. Client point (140,
        // 70) lies in column 140 / 65 = 2 and row 70 / 65 = 1, hence the expected cell {2, 1}.
        Grid->render(&target, QPoint(), c.Widget);
        // Compares order and number as well as membership, so a cell drawn twice in one paint
        // fails.
        EXPECT_EQ(drawn, c.Expected);
    }
}

// Two 10-pixel cells with 1-pixel lines put the cells at 0 to 9 and 11 to 20 and the lines at 10
// and 21. From 22 on nothing belongs to the table, though the widget is 100 pixels wide.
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
    // Tells whether anything was painted at the point. Red and blue blended with each other cannot
    // pass for the magenta ground, which has both channels full, so even edge pixels count as
    // painted.
    bool At(int x, int y) const { return Image.pixel(x, y) != Background; }
};

// Gives the drawing a 200 x 200 image with a flat ground, a red brush and a blue pen. Callers need
// to set only what differs, such as the pen width, and must keep their shapes within the image.
template <typename Draw> TPainted PaintOnImage(Draw&& drawIt) {
    // This format has no transparency: its pixels read back as opaque, so they compare equal to
    // the opaque constants above.
    TPainted result{QImage(200, 200, QImage::Format_RGB32)};
    result.Image.fill(Background);
    QPainter painter(&result.Image);
    TGridCanvas canvas(painter);
    canvas.SetBrushColor(FillColor);
    canvas.SetPenColor(OutlineColor);
    drawIt(canvas);
    return result;
}

// How far a smoothed edge's pixel may differ from its mirror image: the rasteriser's coverage is
// not exactly symmetric.
constexpr int MirrorTolerance = 8;

// Collects the findings over the whole image in flags and checks them once at the end, so a wrong
// ellipse gives a few failures per case rather than thousands. The cases cover even and odd sides,
// a non-square rectangle, the image's corner and wider pens.
TEST(GridCanvasTest, EllipseTouchesTheFourSidesIsSymmetricSmoothAndStaysInside) {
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
             asymmetric = false, blended = false;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Skipping bare ground loses nothing for the symmetry check: a painted pixel whose
                // mirror image is bare is still caught from the painted side.
                if (!p.At(x, y)) {
                    continue;
                }
                // The right and bottom edges are exclusive: for {10, 20, 74, 84} the last column
                // is 73 and the last row 83.
                const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                outside = outside || !inside;
                // Must come before the mirror lookups. The mirror of a point outside the rectangle
                // can lie off the image: with sides 10 and 74, x = 100 would map to 83 - 100 =
                // -17.
                if (!inside) {
                    continue;
                }
                top = top || y == r.Top;
                bottom = bottom || y == r.Bottom - 1;
                left = left || x == r.Left;
                right = right || x == r.Right - 1;
                const QRgb here = p.Image.pixel(x, y);
                // Left + Right - 1 - x swaps the first and last columns: with 10 and 74, x = 10
                // gives 73 and x = 73 gives 10. Rows work the same way.
                asymmetric =
                    asymmetric ||
                    !CloseTo(here, p.Image.pixel(r.Left + r.Right - 1 - x, y), MirrorTolerance) ||
                    !CloseTo(here, p.Image.pixel(x, r.Top + r.Bottom - 1 - y), MirrorTolerance);
                // A smooth edge: pixels that are neither the fill, the outline nor the ground.
                blended = blended || (here != Fill && here != Outline);
            }
        }
        EXPECT_FALSE(outside);
        EXPECT_TRUE(top && bottom && left && right);
        EXPECT_FALSE(asymmetric);
        EXPECT_TRUE(blended);
        EXPECT_EQ(p.Image.pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), Fill);
        EXPECT_EQ(
            NearestOf(p.Image.pixel((r.Left + r.Right) / 2, r.Top), {Fill, Outline, Background}),
            Outline);
        // Opposite corners must stay bare, which a filled rectangle of the same size would fail
        // although it touches all four sides.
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
            // ASSERT stops at the first wrong pixel; an EXPECT could report up to 40,000 of them.
            ASSERT_EQ(p.Image.pixel(x, y), inside ? Fill : Background) << x << ", " << y;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Picking with the mouse

TEST_F(DrawGridTest, AClickReachesTheGridInClientCoordinatesAndAPressTakesTheFocus) {
    struct TCase {
        const char* Name;
        QPoint Widget;
        TCells Picked;
    };
    // Column 1 covers client pixels 65 to 128, so the line at 129 counts with the cell before it.
    // The client area takes widget pixels 2 to 260, which leaves 1 and 261 as the border pixels
    // nearest to the cells.
    const TCase cases[] = {
        {"the first client pixel", FromClient(QPoint(0, 0)), {{0, 0}}},
        {"the vertical line after column 1", FromClient(QPoint(129, 10)), {{1, 0}}},
        {"the last client pixel", FromClient(QPoint(258, 258)), {{3, 3}}},
        {"the border's last pixel before the cells", QPoint(1, 130), {}},
        {"the border's first pixel after the cells", QPoint(261, 130), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Picks.clear();
        // Takes the focus away first, so that the check below proves that the press brought it
        // back. It has to hold for presses on the border too, even though they pick nothing.
        Other->setFocus();
        QTest::mouseClick(Grid, Qt::LeftButton, {}, c.Widget);
        EXPECT_EQ(Picks, c.Picked);
        EXPECT_TRUE(Grid->hasFocus());
    }
}

TEST_F(DrawGridTest, AHeldDragFollowsThePointerAndItsReleaseReachesTheGrid) {
    QTest::mousePress(Grid, Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseMove(Grid, CellCentre(2, 1));
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 1);
    // While the button is held the current cell moves but no click is reported; the pick comes
    // with the release.
    EXPECT_TRUE(Picks.empty());
    // Lets go over a cell the pointer was not moved to, so the release has to take up its own
    // position: {3, 1}, not {2, 1}.
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, CellCentre(3, 1));
    EXPECT_EQ(Picks, (TCells{{3, 1}}));
}

TEST_F(DrawGridTest, TheSecondPressOfADoubleClickReachesTheGridAsADoubleClick) {
    const QPoint pos = CellCentre(2, 2);
    QTest::mousePress(Grid, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(Grid, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, pos);
    // The single pick comes from the first press and release. The double-click and the release
    // after it must add none, or a fast second click would count as another move.
    EXPECT_EQ(Picks, (TCells{{2, 2}}));
}

TEST_F(DrawGridTest, RightAndMiddleButtonsReachTheGridAsTheyAre) {
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        QTest::mouseClick(Grid, button, {}, CellCentre(3, 1));
        QTest::mouseDClick(Grid, button, {}, CellCentre(2, 1));
        QTest::mouseRelease(Grid, button, {}, CellCentre(2, 1));
    }
    EXPECT_TRUE(Picks.empty());
    // The cell is still the one set up at the start, so these buttons neither pick nor move the
    // current cell.
    EXPECT_EQ(Grid->Col(), 0);
    EXPECT_EQ(Grid->Row(), 0);
}

TEST_F(DrawGridTest, TheEdgeTimerWalksTheHeldCellToTheLastColumn) {
    QTest::mousePress(Grid, Qt::LeftButton, {}, CellCentre(0, 2));
    // At x = 300 the pointer is beyond the 263-pixel grid while its y stays in row 2, so the walk
    // goes sideways only.
    QTest::mouseMove(Grid, QPoint(300, CellCentre(0, 2).y()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Grid->Col() == 3; }, 5000));
    // Time for three more steps, to show that the walk stops at column 3 instead of running past
    // the last column or wrapping round.
    QTest::qWait(3 * TDrawGrid::EdgeStepMs);
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_TRUE(Picks.empty());
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, QPoint(300, CellCentre(0, 2).y()));
    EXPECT_EQ(Picks, (TCells{{3, 2}}));
}

TEST_F(DrawGridTest, HeldBeyondAnEdgeTheCellStepsOnceEvery60Ms) {
    constexpr int StepMs = 60;
    // Narrow columns, so that the walk outlasts the hold.
    constexpr int Narrow = 4;
    // With 50 columns the walk would need 49 steps, nearly 3 seconds, against a hold of about 600
    // ms. The four columns of the usual board would be used up after 3 steps and show no pace.
    Grid->SetColCount(50);
    Grid->SetDefaultColWidth(Narrow);
    FitGridToCells(*Grid);
    const QPoint pressed = CellCentre(0, 0, Narrow);
    const QPoint beyond(Grid->width() + 20, pressed.y());
    QTest::mousePress(Grid, Qt::LeftButton, {}, pressed);
    ASSERT_EQ(Grid->Col(), 0);
    QElapsedTimer held;
    held.start();
    QTest::mouseMove(Grid, beyond);
    QTest::qWait(10 * StepMs);
    // Reads the real time, as the wait may overrun, and then the column with no event handling in
    // between, so both describe the same moment.
    const qint64 elapsed = held.elapsed();
    const int steps = Grid->Col();
    // 600 ms give 10 expected steps, and the checks accept 5 to 20. The division is done in
    // floating point so that part of a step is not cut off.
    const double expected = static_cast<double>(elapsed) / StepMs;
    // Loose bounds, so that a busy machine's late ticks pass and a pace four times off fails.
    EXPECT_GE(steps, expected / 2) << "over " << elapsed << " ms";
    EXPECT_LE(steps, expected * 2) << "over " << elapsed << " ms";
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, beyond);
}

// ---------------------------------------------------------------------------------------------
// Picking with the keys

TEST_F(DrawGridTest, EachKeyAndModifierReachesTheGridAsItsOwn) {
    struct TCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::optional<TGridCoord> Expected; // none: the key picks nothing
    };
    const Qt::KeyboardModifiers none;
    const TCase cases[] = {
        {Qt::Key_Right, none, TGridCoord{2, 1}},
        {Qt::Key_Left, none, TGridCoord{0, 1}},
        {Qt::Key_Up, none, TGridCoord{1, 0}},
        {Qt::Key_Down, none, TGridCoord{1, 2}},
        {Qt::Key_Home, none, TGridCoord{0, 1}},
        {Qt::Key_End, none, TGridCoord{3, 1}},
        {Qt::Key_PageUp, none, TGridCoord{1, 0}},
        {Qt::Key_PageDown, none, TGridCoord{1, 3}},
        {Qt::Key_Home, Qt::ControlModifier, TGridCoord{0, 0}},
        {Qt::Key_End, Qt::ShiftModifier, TGridCoord{3, 1}},
        {Qt::Key_Right, Qt::KeypadModifier, TGridCoord{2, 1}},
        {Qt::Key_Right, Qt::AltModifier, std::nullopt},
        {Qt::Key_Right, Qt::MetaModifier, std::nullopt},
        {Qt::Key_Return, none, std::nullopt},
        {Qt::Key_A, none, std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << Qt::Key(c.Key) << " modifiers " << c.Modifiers.toInt());
        // Goes back to the same start each round, since the previous key may have moved the cell,
        // and drops the pick that this click itself makes.
        MakeCurrent(1, 1);
        QTest::keyClick(Grid, c.Key, c.Modifiers);
        if (c.Expected) {
            EXPECT_EQ(Picks, TCells{*c.Expected});
        } else {
            EXPECT_TRUE(Picks.empty());
            EXPECT_EQ(Grid->Col(), 1);
            EXPECT_EQ(Grid->Row(), 1);
        }
    }
}

TEST_F(DrawGridTest, TabAndShiftTabMoveTheFocusAndPickNothing) {
    QTest::keyClick(Grid, Qt::Key_Tab);
    EXPECT_TRUE(Other->hasFocus());
    Grid->setFocus();
    // The window has two focusable widgets, so a step back from the grid wraps round to the same
    // control as a step forward.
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

TEST_F(DrawGridTest, TheWheelReachesTheGridInItsOwnDirection) {
    MakeCurrent(2, 1);
    TurnWheelOnGrid(-120);
    TurnWheelOnGrid(120);
    // A desktop that reverses the reported direction says so; the wheel itself counts.
    TurnWheelOnGrid(120, true);
    // From row 1, -120 goes down to row 2 and 120 back up to row 1. The last turn also reports 120
    // but is marked as inverted, so it counts as -120 and goes down again.
    EXPECT_EQ(Picks, (TCells{{2, 2}, {2, 1}, {2, 2}}));
}

TEST_F(DrawGridTest, TheWheelDoesNothingOnceTheFocusHasGone) {
    MakeCurrent(1, 1);
    Other->setFocus();
    // The event is delivered to the grid itself, so it is the grid that must turn it down for want
    // of the focus.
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

    // Works for as long as this object lives. It is created only now so that the turn before it
    // shows the plain behaviour for comparison.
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
    // Even right over the grid nothing is picked without the focus: the probe's count rises by the
    // one turn made over it, and the picks stay as they were.
    TurnWheelOverWindow(overGrid, -120);
    EXPECT_EQ(Other->Wheels, 2);
    EXPECT_EQ(Picks, (TCells{{0, 1}, {0, 2}}));
}

TEST_F(DrawGridTest, TheForwarderStopsWhenItOrItsTargetIsGone) {
    { const TWheelForwarder forwarder(Grid); }
    TurnWheelOverWindow(Other->geometry().center(), -120);
    EXPECT_EQ(Other->Wheels, 1);

    const TWheelForwarder forwarder(Grid);
    // Deleting a child also takes it off its parent's list, so the window will not delete it a
    // second time. The forwarder still exists at this point and has to cope with a target that is
    // gone.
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
    // Row by row, so the token at (col, row) has index row * Size + col: on a 4 x 4 board (2, 1)
    // is at 6. Two such lists compare equal only if the boards have the same tokens in the same
    // places.
    for (std::int32_t row = 0; row < board.Size; ++row) {
        for (std::int32_t col = 0; col < board.Size; ++col) {
            sides.push_back(board.TokenColor(col, row));
        }
    }
    return sides;
}

// The grid in the real window, as the player meets it after start-up: the window's own
// pointer events, held and dragged, reach the grid's border as the border.
class TWindowGridTest : public TForm1Fixture {};

TEST_F(TWindowGridTest, APressOnTheBorderTurnsNoTokenAndOneBesideItDoes) {
    TDrawGrid* grid = Form->DrawGrid1;
    QWindow* window = Form->windowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(grid->size(), QSize(263, 263));
    // The events go to the native window, so points given in the grid's coordinates must be turned
    // into the window's before they are sent.
    const auto inWindow = [&](QPoint gridPoint) { return grid->mapTo(Form.get(), gridPoint); };
    struct TCase {
        const char* Name;
        QPoint Pressed; // in the grid's widget coordinates, on the border
        QPoint Released;
    };
    const TCase cases[] = {
        {"top border, dragged onto a token", QPoint(40, 0), CellCentre(2, 2)},
        {"right border, dragged off the grid", QPoint(262, 40), QPoint(300, 40)},
    };
    // One snapshot serves both cases, because neither may change the board.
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
