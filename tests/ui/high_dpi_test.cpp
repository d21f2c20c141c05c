// The window at a device pixel ratio of 2: laid out in the same logical pixels, every logical
// pixel of the board drawn as two by two device pixels, and clicks still landing on the cell
// under the pointer.
#include "DrawGrid.h"
#include "Form1.h"
#include "TokenColors.h"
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
constexpr QRgb Green = clGreen & 0xffffff;
constexpr QRgb Silver = clSilver & 0xffffff;
constexpr QRgb White = clWhite & 0xffffff;
constexpr QRgb Black = clBlack & 0xffffff;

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
        const QImage Image = Grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Image.devicePixelRatio(), Ratio);
        return Image;
    }
    QRgb At(const QImage& Image, int X, int Y) const { return Image.pixel(X, Y) & 0xffffff; }
    QRgb Disc(int Col, int Row) const {
        return Form->Game().CurrentBoard()->TokenColor(Col, Row) == 'W' ? White : Black;
    }
    // The cell's first logical pixel in the grid's widget coordinates.
    static int CellStart(int Index) { return CellStartInWidget(Index); }

    TDrawGrid* Grid = nullptr;
};

TEST_F(HighDpiTest, TheLayoutStaysInLogicalPixels) {
    EXPECT_EQ(Form->size(), QSize(699, 452));
    EXPECT_EQ(Grid->geometry(), QRect(GridOrigin, QSize(263, 263)));
    EXPECT_EQ(Grid->DefaultColWidth(), Side);
    EXPECT_EQ(Grid->ColCount(), N);

    const QImage Window = Form->grab().toImage();
    EXPECT_EQ(Window.size(), QSize(699 * Ratio, 452 * Ratio));
    // The grid sits at twice its logical place in the window's pixels: its first disc starts
    // right inside the border.
    const int DiscMiddle = (GridOrigin.y() + CellStart(0) + Side / 2) * Ratio;
    EXPECT_EQ(Window.pixel((GridOrigin.x() + Border) * Ratio, DiscMiddle) & 0xffffff, Silver);
    EXPECT_EQ(Window.pixel((GridOrigin.x() + CellStart(0) + Side / 2) * Ratio, DiscMiddle) &
                  0xffffff,
              Disc(0, 0));
}

TEST_F(HighDpiTest, GridLinesAreTwoDevicePixelsAtTwiceTheirPlace) {
    const QImage Image = GrabGrid();
    ASSERT_EQ(Image.size(), QSize(263 * Ratio, 263 * Ratio));
    const int CellsEnd = (Border + N * Pitch - 1) * Ratio; // device pixels of cells and lines
    for (int Line = 0; Line + 1 < N; ++Line) {
        SCOPED_TRACE(testing::Message() << "line after column and row " << Line);
        const int Logical = CellStart(Line) + Side; // the line's one logical pixel
        const int Device = Logical * Ratio;
        // Both device pixels of the line, along the whole line, each way.
        for (int Along = Border * Ratio; Along < CellsEnd; ++Along) {
            ASSERT_EQ(At(Image, Device, Along), Silver) << "x " << Device << " y " << Along;
            ASSERT_EQ(At(Image, Device + 1, Along), Silver) << "x " << Device + 1;
            ASSERT_EQ(At(Image, Along, Device), Silver) << "y " << Device << " x " << Along;
            ASSERT_EQ(At(Image, Along, Device + 1), Silver) << "y " << Device + 1;
        }
        // And no wider: the cell corners on both sides stay green.
        const int Corner = CellStart(0) * Ratio + 1;
        EXPECT_EQ(At(Image, Device - 1, Corner), Green);
        EXPECT_EQ(At(Image, Device + 2, Corner), Green);
        EXPECT_EQ(At(Image, Corner, Device - 1), Green);
        EXPECT_EQ(At(Image, Corner, Device + 2), Green);
    }
}

TEST_F(HighDpiTest, DiscsFillTheirCellsEvenly) {
    const QImage Image = GrabGrid();
    for (int Row = 0; Row < N; ++Row) {
        for (int Col = 0; Col < N; ++Col) {
            SCOPED_TRACE(testing::Message() << "cell " << Col << ", " << Row);
            const int Left = CellStart(Col) * Ratio;
            const int Top = CellStart(Row) * Ratio;
            const int Right = Left + Side * Ratio - 1; // last device pixel of the cell
            const int Bottom = Top + Side * Ratio - 1;
            const int Middle = Left + Side * Ratio / 2;
            const int Centre = Top + Side * Ratio / 2;
            EXPECT_EQ(At(Image, Middle, Centre), Disc(Col, Row));
            // The outline, one logical pixel, touches all four sides of the cell.
            for (int Step = 0; Step < Ratio; ++Step) {
                EXPECT_EQ(At(Image, Left + Step, Centre), Silver) << "left " << Step;
                EXPECT_EQ(At(Image, Right - Step, Centre), Silver) << "right " << Step;
                EXPECT_EQ(At(Image, Middle, Top + Step), Silver) << "top " << Step;
                EXPECT_EQ(At(Image, Middle, Bottom - Step), Silver) << "bottom " << Step;
            }
            EXPECT_EQ(At(Image, Left + Ratio, Centre), Disc(Col, Row));
            EXPECT_EQ(At(Image, Right - Ratio, Centre), Disc(Col, Row));
            EXPECT_EQ(At(Image, Left, Top), Green);
            EXPECT_EQ(At(Image, Right, Bottom), Green);
            // Evenly: the disc is its own mirror image across both middles of the cell.
            int Asymmetric = 0;
            for (int Y = Top; Y <= Bottom; ++Y) {
                for (int X = Left; X <= Right; ++X) {
                    Asymmetric += At(Image, X, Y) != At(Image, Left + Right - X, Y);
                    Asymmetric += At(Image, X, Y) != At(Image, X, Top + Bottom - Y);
                }
            }
            EXPECT_EQ(Asymmetric, 0);
            if (HasFailure()) {
                return; // one cell tells the story
            }
        }
    }
}

TEST_F(HighDpiTest, AClickPicksTheCellUnderItsLogicalPoint) {
    // Through the window, as the platform delivers it: Qt takes the point to device pixels
    // and back before the grid sees it.
    QWindow* Window = Form->windowHandle();
    ASSERT_NE(Window, nullptr);
    const struct {
        int X, Y; // in the grid's client area, logical pixels
        int Col, Row;
    } Cases[] = {
        {Side / 2, Side / 2, 0, 0},                     // centres
        {Pitch + Side / 2, 2 * Pitch + Side / 2, 1, 2}, //
        {3 * Pitch + Side / 2, 3 * Pitch + Side / 2, 3, 3},
        {Side - 1, Pitch, 0, 1},             // the last pixel of a cell
        {Side, 2 * Pitch + Side, 0, 2},      // on a line: the cell left of and above it
        {Pitch, 2 * Pitch + Side + 1, 1, 3}, // the first pixel after a line
    };
    std::int32_t Moves = Form->Game().CurrentMoveCount();
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << "point " << C.X << ", " << C.Y);
        const QPoint InWindow = Grid->mapTo(Form.get(), QPoint(Border + C.X, Border + C.Y));
        QTest::mouseClick(Window, Qt::LeftButton, {}, InWindow);
        EXPECT_EQ(Grid->Col(), C.Col);
        EXPECT_EQ(Grid->Row(), C.Row);
        EXPECT_EQ(Form->Game().CurrentMoveCount(), ++Moves);
    }
}

} // namespace
