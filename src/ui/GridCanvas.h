// The grid's canvas on Qt: exact fills and lines, smooth discs, over a QPainter.
#pragma once

#include "Canvas.h"

#include <QColor>
#include <QRect>

#include <cstdint>

class QPainter;

// The pixels a cell rectangle covers, as Qt names them.
inline QRect ToQRect(const TCellRect& Rect) {
    return QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
}

inline QColor ToQColor(TRgb color) {
    return QColor(color.R, color.G, color.B);
}

// What the grid and its cell handler draw with on Qt, over a QPainter that lives for one paint.
class TGridCanvas : public TCanvas {
public:
    explicit TGridCanvas(QPainter& painter);

    TRgb BrushColor() const override { return Brush; }
    void SetBrushColor(TRgb color) override { Brush = color; }
    TRgb PenColor() const override { return Pen; }
    void SetPenColor(TRgb color) override { Pen = color; }
    std::int32_t PenWidth() const override { return Width; }
    void SetPenWidth(std::int32_t penWidth) override;

    void FillRect(const TCellRect& Rect) override;
    void Ellipse(const TCellRect& Rect) override;
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

private:
    void ApplyPen();

    QPainter& Painter;
    TRgb Brush = clWhite;
    TRgb Pen = clBlack;
    std::int32_t Width = 1;
};
