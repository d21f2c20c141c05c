// What the widget tests share: the grid's place and fitted sizes in the window's layout, pixel
// helpers over the grid's own geometry, and the main window shown and active.
#pragma once

#include "Colors.h"
#include "DrawGrid.h"
#include "Form1.h"
#include "GridGeometry.h"

#include <QColor>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>

// A fixed colour as a pixel of Qt's images, opaque.
inline constexpr QRgb ToQRgb(TRgb color) {
    return qRgb(color.R, color.G, color.B);
}

// The grid in the window's layout: its top left corner and its outer side before fitting.
// The one of colors that a painted pixel lies nearest to: how a smoothed edge, which blends a
// colour with its neighbours, is read. Distance is the largest difference of one channel.
inline QRgb NearestOf(QRgb pixel, std::initializer_list<QRgb> colors) {
    QRgb nearest = *colors.begin();
    int best = 256;
    for (const QRgb color : colors) {
        const int distance =
            std::max({std::abs(qRed(pixel) - qRed(color)), std::abs(qGreen(pixel) - qGreen(color)),
                      std::abs(qBlue(pixel) - qBlue(color))});
        if (distance < best) {
            best = distance;
            nearest = color;
        }
    }
    return nearest;
}

// Whether two pixels differ by at most tolerance in every channel.
inline bool CloseTo(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

inline constexpr QPoint GridOrigin(256, 120);
inline constexpr int LayoutGridSide = 265;
inline constexpr int GridBorder = 2;
inline constexpr int GridLine = 1;
// The status bar along the window's bottom edge.
inline constexpr int StatusBarHeight = 19;

// The board at start-up: 4 x 4 cells of 64 pixels.
inline constexpr int StartCount = 4;
inline constexpr int StartSide = 64;

// For each board size, the cell side (265 div N - 2) and the grid's outer side once fitted, as
// the board view is meant to end up: expected values, not derived from the code.
struct TFittedSize {
    int N;
    int CellSide;
    int Outer;
};
inline constexpr TFittedSize FittedSizes[] = {{2, 130, 265}, {3, 86, 264}, {4, 64, 263},
                                              {5, 51, 263},  {6, 42, 261}, {7, 35, 255},
                                              {8, 31, 259},  {9, 27, 255}, {10, 24, 253}};

// The first pixel of a column or row in the grid's widget coordinates, border included.
inline int CellStartInWidget(int index, int side = StartSide) {
    return GridBorder + GridCellStart(index, side, GridLine);
}

// The centre of a cell in the grid's widget coordinates.
inline QPoint CellCentre(int col, int row, int side = StartSide) {
    return QPoint(CellStartInWidget(col, side) + side / 2, CellStartInWidget(row, side) + side / 2);
}

// A point of the grid's client area in the grid's widget coordinates.
inline QPoint FromClient(QPoint clientPoint) {
    return clientPoint + QPoint(GridBorder, GridBorder);
}

// The main window, created, shown and active, as after start-up. A fixture that must act
// before the window exists (installing an accessibility factory, say) does so and then calls
// this SetUp.
class TForm1Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm1>();
        Form->move(0, 0);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    std::unique_ptr<TForm1> Form;
};
