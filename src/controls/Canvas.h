// The small canvas a grid paints and a cell handler draws with, whatever front end holds it.
#pragma once

#include "Colors.h"
#include "GridGeometry.h"

#include <cstdint>

// What the grid and its cell handler draw with: a brush that fills and a pen that outlines.
// Each front end realises it over its own painter.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual TRgb BrushColor() const = 0;
    virtual void SetBrushColor(TRgb color) = 0;
    virtual TRgb PenColor() const = 0;
    virtual void SetPenColor(TRgb color) = 0;
    virtual std::int32_t PenWidth() const = 0;
    // A width below 1 is taken as 1.
    virtual void SetPenWidth(std::int32_t width) = 0;

    // Fills exactly the pixels of Rect with the brush; no outline.
    virtual void FillRect(const TCellRect& Rect) = 0;
    // A disc filled with the brush and outlined with the pen, touching the four sides of Rect
    // and painting nothing outside it.
    virtual void Ellipse(const TCellRect& Rect) = 0;
    // A line in the pen from (x1, y1) to (x2, y2), both ends included.
    virtual void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
};
