// The small canvas a grid's cell handler draws with, and the cell rectangle it draws in.
#pragma once

#include <QColor>
#include <QRect>

#include <cstdint>

class QPainter;

// A cell's rectangle in the grid's client area. Right and Bottom lie just outside the cell,
// so the cell covers x in [Left, Right) and y in [Top, Bottom).
struct TCellRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    // The pixels the rectangle covers, as Qt names them.
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }

    friend bool operator==(const TCellRect&, const TCellRect&) = default;
};

// What a cell handler draws with: a brush that fills and a pen that outlines, over a
// QPainter that lives for one paint.
class TGridCanvas {
public:
    explicit TGridCanvas(QPainter& painter);

    QColor BrushColor() const { return Brush; }
    void SetBrushColor(const QColor& color) { Brush = color; }
    QColor PenColor() const { return Pen; }
    void SetPenColor(const QColor& color) { Pen = color; }
    int PenWidth() const { return Width; }
    // A width below 1 is taken as 1.
    void SetPenWidth(int penWidth);

    // Fills exactly the pixels of Rect with the brush; no outline.
    void FillRect(const TCellRect& Rect);
    // A disc filled with the brush and outlined with the pen, touching the four sides of Rect
    // and painting nothing outside it.
    void Ellipse(const TCellRect& Rect);
    // A line in the pen from (x1, y1) to (x2, y2), both ends included.
    void Line(int x1, int y1, int x2, int y2);

private:
    void ApplyPen();

    QPainter& Painter;
    QColor Brush = Qt::white;
    QColor Pen = Qt::black;
    int Width = 1;
};
