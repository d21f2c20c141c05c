// The window at a device pixel ratio of 2: laid out in the same logical pixels, every logical
// pixel of the board drawn as two by two device pixels, and clicks still landing on the cell
// under the pointer.
#include "Colors.h"
#include "DrawGrid.h"
#include "Form1.h"
#include "UiTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// Qt reads its scaling from the environment once, when the application starts, and the shared
// test main creates the application: so the factor is set before main() runs. This program
// holds only these tests, so nothing else sees it.
const bool ScaledEnvironment = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_FONT_DPI");
    return true;
}();

constexpr int Ratio = 2;
constexpr int Border = GridBorder;
constexpr int Side = StartSide;
constexpr int Pitch = GridPitch(Side, GridLine);
constexpr int N = StartCount;

// Colours without their alpha, as At() reads them.
constexpr QRgb Green = ToQRgb(clGreen) & 0xffffff;
constexpr QRgb Silver = ToQRgb(clSilver) & 0xffffff;
constexpr QRgb White = ToQRgb(clWhite) & 0xffffff;
constexpr QRgb Black = ToQRgb(clBlack) & 0xffffff;
// How far a smoothed edge's pixel may differ from its mirror image.
constexpr int MirrorTolerance = 8;

class HighDpiTest : public TForm1Fixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(ScaledEnvironment);
        ASSERT_EQ(qApp->devicePixelRatio(), Ratio) << "QT_SCALE_FACTOR did not take effect";
        TForm1Fixture::SetUp();
        Grid = Form->DrawGrid1;
    }

    // The board view in device pixels, as the grid paints itself.
    QImage GrabGrid() const {
        QImage image = Grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.devicePixelRatio(), Ratio);
        return image;
    }
    QRgb At(const QImage& image, int x, int y) const { return image.pixel(x, y) & 0xffffff; }
    QRgb Disc(int Col, int Row) const {
        return Form->Game().CurrentBoard()->TokenColor(Col, Row) == 'W' ? White : Black;
    }
    // The cell's first logical pixel in the grid's widget coordinates.
    static int CellStart(int index) { return CellStartInWidget(index); }

    TDrawGrid* Grid = nullptr;
};

TEST_F(HighDpiTest, TheLayoutStaysInLogicalPixels) {
    EXPECT_EQ(Form->size(), QSize(699, 452));
    EXPECT_EQ(Grid->geometry(), QRect(GridOrigin, QSize(263, 263)));
    EXPECT_EQ(Grid->DefaultColWidth(), Side);
    EXPECT_EQ(Grid->ColCount(), N);

    const QImage window = Form->grab().toImage();
    EXPECT_EQ(window.size(), QSize(699 * Ratio, 452 * Ratio));
    // The grid sits at twice its logical place in the window's pixels: its first disc starts
    // right inside the border.
    const int discMiddle = (GridOrigin.y() + CellStart(0) + Side / 2) * Ratio;
    EXPECT_EQ(NearestOf(window.pixel((GridOrigin.x() + Border) * Ratio, discMiddle) & 0xffffff,
                        {Green, Silver, Disc(0, 0)}),
              Silver);
    EXPECT_EQ(window.pixel((GridOrigin.x() + CellStart(0) + Side / 2) * Ratio, discMiddle) &
                  0xffffff,
              Disc(0, 0));
}

TEST_F(HighDpiTest, GridLinesAreTwoDevicePixelsAtTwiceTheirPlace) {
    const QImage image = GrabGrid();
    ASSERT_EQ(image.size(), QSize(263 * Ratio, 263 * Ratio));
    const int cellsEnd = (Border + N * Pitch - 1) * Ratio; // device pixels of cells and lines
    for (int line = 0; line + 1 < N; ++line) {
        SCOPED_TRACE(testing::Message() << "line after column and row " << line);
        const int logical = CellStart(line) + Side; // the line's one logical pixel
        const int device = logical * Ratio;
        // Both device pixels of the line, along the whole line, each way.
        for (int along = Border * Ratio; along < cellsEnd; ++along) {
            ASSERT_EQ(At(image, device, along), Silver) << "x " << device << " y " << along;
            ASSERT_EQ(At(image, device + 1, along), Silver) << "x " << device + 1;
            ASSERT_EQ(At(image, along, device), Silver) << "y " << device << " x " << along;
            ASSERT_EQ(At(image, along, device + 1), Silver) << "y " << device + 1;
        }
        // And no wider: the cell corners on both sides stay green.
        const int corner = CellStart(0) * Ratio + 1;
        EXPECT_EQ(At(image, device - 1, corner), Green);
        EXPECT_EQ(At(image, device + 2, corner), Green);
        EXPECT_EQ(At(image, corner, device - 1), Green);
        EXPECT_EQ(At(image, corner, device + 2), Green);
    }
}

TEST_F(HighDpiTest, DiscsFillTheirCellsEvenly) {
    const QImage image = GrabGrid();
    for (int row = 0; row < N; ++row) {
        for (int col = 0; col < N; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << col << ", " << row);
            const int left = CellStart(col) * Ratio;
            const int top = CellStart(row) * Ratio;
            const int right = left + Side * Ratio - 1; // last device pixel of the cell
            const int bottom = top + Side * Ratio - 1;
            const int middle = left + Side * Ratio / 2;
            const int centre = top + Side * Ratio / 2;
            EXPECT_EQ(At(image, middle, centre), Disc(col, row));
            // The outline, one logical pixel, touches all four sides of the cell; its edges are
            // smoothed, so it is read as the colour it lies nearest to.
            const auto outline = [&](int x, int y) {
                return NearestOf(At(image, x, y), {Green, Silver, Disc(col, row)});
            };
            for (int step = 0; step < Ratio; ++step) {
                EXPECT_EQ(outline(left + step, centre), Silver) << "left " << step;
                EXPECT_EQ(outline(right - step, centre), Silver) << "right " << step;
                EXPECT_EQ(outline(middle, top + step), Silver) << "top " << step;
                EXPECT_EQ(outline(middle, bottom - step), Silver) << "bottom " << step;
            }
            EXPECT_EQ(outline(left + Ratio, centre), Disc(col, row));
            EXPECT_EQ(outline(right - Ratio, centre), Disc(col, row));
            EXPECT_EQ(At(image, left, top), Green);
            EXPECT_EQ(At(image, right, bottom), Green);
            // Evenly: the disc is its own mirror image across both middles of the cell, to within
            // the rasteriser's rounding of a smoothed edge.
            int asymmetric = 0;
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) {
                    const QRgb here = At(image, x, y);
                    asymmetric += !CloseTo(here, At(image, left + right - x, y), MirrorTolerance);
                    asymmetric += !CloseTo(here, At(image, x, top + bottom - y), MirrorTolerance);
                }
            }
            EXPECT_EQ(asymmetric, 0);
            if (HasFailure()) {
                return; // one cell tells the story
            }
        }
    }
}

TEST_F(HighDpiTest, AClickPicksTheCellUnderItsLogicalPoint) {
    // Through the window, as the platform delivers it: Qt takes the point to device pixels
    // and back before the grid sees it.
    QWindow* window = Form->windowHandle();
    ASSERT_NE(window, nullptr);
    const struct {
        int X, Y; // in the grid's client area, logical pixels
        int Col, Row;
    } cases[] = {
        {Side / 2, Side / 2, 0, 0},                     // centres
        {Pitch + Side / 2, 2 * Pitch + Side / 2, 1, 2}, //
        {3 * Pitch + Side / 2, 3 * Pitch + Side / 2, 3, 3},
        {Side - 1, Pitch, 0, 1},             // the last pixel of a cell
        {Side, 2 * Pitch + Side, 0, 2},      // on a line: the cell left of and above it
        {Pitch, 2 * Pitch + Side + 1, 1, 3}, // the first pixel after a line
    };
    std::int32_t moves = Form->Game().CurrentMoveCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.X << ", " << c.Y);
        const QPoint inWindow = Grid->mapTo(Form.get(), QPoint(Border + c.X, Border + c.Y));
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
        EXPECT_EQ(Grid->Col(), c.Col);
        EXPECT_EQ(Grid->Row(), c.Row);
        EXPECT_EQ(Form->Game().CurrentMoveCount(), ++moves);
    }
}

} // namespace
