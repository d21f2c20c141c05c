// The grid's canvas on Qt: exact fills and lines, smooth discs, over a QPainter.
#include "GridCanvas.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>

TGridCanvas::TGridCanvas(QPainter& painter) : Painter(painter) {
    // Exact pixel edges for fills and lines; only a disc's edge is smoothed (Ellipse).
    Painter.setRenderHint(QPainter::Antialiasing, false);
}

void TGridCanvas::SetPenWidth(std::int32_t penWidth) {
    Width = std::max(penWidth, std::int32_t{1});
}

void TGridCanvas::ApplyPen() {
    // A cosmetic pen is exactly one pixel wide whatever the transform; wider pens scale.
    const QColor pen = ToQColor(Pen);
    Painter.setPen(Width == 1 ? QPen(pen, 0) : QPen(pen, Width));
}

void TGridCanvas::FillRect(const TCellRect& Rect) {
    if (Rect.Width() <= 0 || Rect.Height() <= 0) {
        return;
    }
    Painter.fillRect(ToQRect(Rect), ToQColor(Brush));
}

void TGridCanvas::Ellipse(const TCellRect& Rect) {
    if (Rect.Width() <= 0 || Rect.Height() <= 0) {
        return;
    }
    // The stroke is centred on the outline: the outline runs half a stroke inside Rect, so that
    // the stroke's outer edge touches Rect's four sides and nothing is painted beyond them. The
    // disc is antialiased for a smooth edge; the stroke is Width logical pixels, so it scales
    // with the screen like the grid's lines.
    const double inset = Width / 2.0;
    const QRectF outline(Rect.Left + inset, Rect.Top + inset, Rect.Width() - 2 * inset,
                         Rect.Height() - 2 * inset);
    if (outline.width() <= 0 || outline.height() <= 0) {
        // Too small for the stroke: all of it is outline.
        Painter.fillRect(ToQRect(Rect), ToQColor(Pen));
        return;
    }
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setPen(QPen(ToQColor(Pen), Width));
    Painter.setBrush(ToQColor(Brush));
    Painter.drawEllipse(outline);
    Painter.restore();
}

void TGridCanvas::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (x1 == x2 || y1 == y2) {
        // A cosmetic pen stays one device pixel wide on a scaled screen; a rectangle of
        // Width logical pixels scales with it.
        const int across = Width / 2;
        const QRect band = x1 == x2 ? QRect(x1 - across, qMin(y1, y2), Width, qAbs(y2 - y1) + 1)
                                    : QRect(qMin(x1, x2), y1 - across, qAbs(x2 - x1) + 1, Width);
        Painter.fillRect(band, ToQColor(Pen));
        return;
    }
    ApplyPen();
    Painter.drawLine(x1, y1, x2, y2);
}
