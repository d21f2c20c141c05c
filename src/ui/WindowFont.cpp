// The windows' sans-serif font.
#include "WindowFont.h"

#include "WindowLayout.h"

QFont WindowFont(int pixelSize, bool bold) {
    // Liberation Sans has the narrow metrics the fixed layout was drawn for.
    QFont font(QString::fromLatin1(WindowLayout::FontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
