#include "AppIcon.h"
#include "Form1.h"
#include "GridAccessible.h"
#include "SolveForm.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Before the window exists: Qt keeps the first interface it makes for the grid.
    InstallGridAccessibleFactory();
    QApplication::setWindowIcon(AppIcon());

    TForm1 form;
    TSolveForm solveForm;
    SolveForm = &solveForm;

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        form.move(desktop.center() - QPoint(form.width() / 2, form.height() / 2));
    }
    form.show();
    const int code = QApplication::exec();
    SolveForm = nullptr;
    return code;
}
