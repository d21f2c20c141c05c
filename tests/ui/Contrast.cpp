// The contrast of painted text against its ground, by WCAG 2's relative luminance.
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TPaintedText MeasurePaintedText(const QImage& withText, const QImage& withoutText) {
    const QImage with = withText.convertToFormat(QImage::Format_RGB32);
    const QImage without = withoutText.convertToFormat(QImage::Format_RGB32);
    TPaintedText found;
    if (with.size() != without.size()) {
        return found;
    }
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QColor ink = with.pixelColor(x, y);
            const QColor ground = without.pixelColor(x, y);
            if (ink == ground) {
                continue;
            }
            ++found.Pixels;
            if (const double ratio = ContrastRatio(ink, ground); ratio > found.Contrast) {
                found.Contrast = ratio;
                found.Ink = ink;
                found.Ground = ground;
            }
        }
    }
    return found;
}
