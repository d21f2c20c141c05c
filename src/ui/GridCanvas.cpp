// The grid's canvas on Qt: exact fills, discs and lines over a QPainter.
#include "GridCanvas.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

TGridCanvas::TGridCanvas(QPainter& painter) : Painter(painter) {
    // Exact pixel edges: a disc must touch its cell's sides and stay inside them.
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
    ApplyPen();
    Painter.setBrush(ToQColor(Brush));
    if (Width == 1) {
        // Without antialiasing Qt covers one pixel more than the rectangle's size to the right
        // and below, so this fills exactly [Left, Right) x [Top, Bottom) in device pixels.
        // On a scaled screen the same rule is applied in device pixels, and the one-pixel
        // outline is widened to one logical pixel by an inner disc inset by the rest of it.
        const int scale = qMax(1, qRound(Painter.device()->devicePixelRatio()));
        if (scale == 1) {
            Painter.drawEllipse(QRect(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1));
            return;
        }
        Painter.save();
        Painter.setWorldTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale) *
                                  Painter.worldTransform());
        const QRect outer(Rect.Left * scale, Rect.Top * scale, Rect.Width() * scale - 1,
                          Rect.Height() * scale - 1);
        const QRect inner = outer.adjusted(scale - 1, scale - 1, 1 - scale, 1 - scale);
        Painter.setBrush(ToQColor(Pen));
        Painter.drawEllipse(outer);
        Painter.setBrush(ToQColor(Brush));
        Painter.drawEllipse(inner);
        Painter.restore();
        return;
    }
    // A wide stroke is centred on the outline: move the outline inwards by half a stroke.
    const double inset = Width / 2.0;
    const QRectF outline(Rect.Left + inset, Rect.Top + inset, Rect.Width() - 2 * inset,
                         Rect.Height() - 2 * inset);
    if (outline.width() <= 0 || outline.height() <= 0) {
        // Too small for the stroke: all of it is outline.
        Painter.fillRect(ToQRect(Rect), ToQColor(Pen));
        return;
    }
    Painter.drawEllipse(outline);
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
