// The grid's canvas on the page: brush, pen, fills and discs drawn by the page's <canvas>.
#include "PageCanvas.h"

#include "PageCalls.h"

#include <algorithm>

void TPageCanvas::FillRect(const TCellRect& Rect) {
    PageFill(Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), PageRgb(Brush));
}

void TPageCanvas::Ellipse(const TCellRect& Rect) {
    PageDisc(Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), PageRgb(Brush), PageRgb(Pen), Width);
}

void TPageCanvas::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // The grid draws only straight lines across or down: a rectangle of the pen's width.
    const std::int32_t left = std::min(x1, x2);
    const std::int32_t top = std::min(y1, y2);
    const std::int32_t width = x1 == x2 ? Width : std::max(x1, x2) - left + 1;
    const std::int32_t height = y1 == y2 ? Width : std::max(y1, y2) - top + 1;
    PageFill(left, top, width, height, PageRgb(Pen));
}
