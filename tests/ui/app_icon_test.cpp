// The application's icon: the pixels of its PNG, built without any image-format plugin.
#include "AppIcon.h"

#include <QColorSpace>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// CTest runs each case in a process of its own, so nothing before this one loaded a plugin.
TEST(AppIcon, IsBuiltWithoutLoadingAnImageFormatPlugin) {
    const QIcon icon = AppIcon();
    // What the window system asks of the application's icon when a window is created.
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    ASSERT_FALSE(icon.pixmap(32, 32).isNull());
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    ASSERT_TRUE(mapped.contains("libQt6Gui")); // the list is read, and it is this process's
    EXPECT_FALSE(mapped.contains("/imageformats/")) << mapped.toStdString();
}

TEST(AppIcon, ShowsThePixelsOfItsPng) {
    const QImage png(QStringLiteral(OBVERSO_ICON_PNG));
    ASSERT_FALSE(png.isNull());
    QImage expected = QPixmap::fromImage(png).toImage().convertToFormat(QImage::Format_ARGB32);
    // The PNG's gamma chunks come in as a colour space; the window system takes pixels alone.
    expected.setColorSpace({});
    const QImage icon = AppIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(icon, expected);
}

} // namespace
