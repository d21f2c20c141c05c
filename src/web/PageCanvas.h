// The grid's canvas on the page: brush, pen, fills and discs drawn by the page's <canvas>.
#pragma once

#include "Canvas.h"

// The canvas bridge: the grid and the cell drawing paint through it onto the page's canvas.
class TPageCanvas : public TCanvas {
public:
    TRgb BrushColor() const override { return Brush; }
    void SetBrushColor(TRgb color) override { Brush = color; }
    TRgb PenColor() const override { return Pen; }
    void SetPenColor(TRgb color) override { Pen = color; }
    std::int32_t PenWidth() const override { return Width; }
    void SetPenWidth(std::int32_t width) override { Width = width < 1 ? 1 : width; }

    void FillRect(const TCellRect& Rect) override;
    void Ellipse(const TCellRect& Rect) override;
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

private:
    TRgb Brush = clWhite;
    TRgb Pen = clBlack;
    std::int32_t Width = 1;
};

// A colour as the page's script takes it: 0xRRGGBB.
constexpr std::int32_t PageRgb(TRgb color) {
    return (std::int32_t{color.R} << 16) | (std::int32_t{color.G} << 8) | std::int32_t{color.B};
}
