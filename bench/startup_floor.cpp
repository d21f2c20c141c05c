// The floor for start-up: a bare Qt window showing one label, which loads the font database.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(699, 452);
    // Green like the game's grid, so the start-up measurement reads both the same way.
    QPalette green = window.palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    window.setPalette(green);
    window.setAutoFillBackground(true);
    QLabel label(QStringLiteral("Click token to flip"), &window);
    label.move(16, 16);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.show();
    return QApplication::exec();
}
