// The windows' sans-serif font.
#include "WindowFont.h"

QFont WindowFont(int pixelSize, bool bold) {
    // Liberation Sans has the narrow metrics the fixed layout was drawn for.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
