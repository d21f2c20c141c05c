// The application's icon, built from pixels compiled into the program.
#include "AppIcon.h"

#include "resources/IconPixels.h"

#include <QImage>
#include <QList>
#include <QPixmap>

#include <iterator>

static_assert(std::size(IconIndices) == IconSize * IconSize);

QIcon AppIcon() {
    QImage image(IconIndices, IconSize, IconSize, IconSize, QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(std::begin(IconColours), std::end(IconColours)));
    return QIcon(QPixmap::fromImage(image));
}
