// The contrast of painted text against its ground, by WCAG 2's relative luminance.
#pragma once

#include <QColor>
#include <QImage>

// WCAG 2's relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(const QColor& color);

// WCAG 2's contrast ratio of two colours, the lighter over the darker: 1 to 21. Text meets
// level AA at 4.5.
double ContrastRatio(const QColor& a, const QColor& b);

// What a control painted for its text, found by comparing two pictures of the same place: one
// with the text and one with it taken away. The pixels that differ are the text's; each is
// measured against the ground that the picture without text shows there.
struct TPaintedText {
    int Pixels = 0;      // pixels that differ
    double Contrast = 1; // the highest ratio among them: where the glyphs are solid
    QColor Ink;          // that pixel with the text
    QColor Ground;       // and without
};

TPaintedText MeasurePaintedText(const QImage& withText, const QImage& withoutText);
