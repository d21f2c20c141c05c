// The program-wide cursor, set rather than stacked.
#include "ScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

void SetScreenCursor(TCursor cursor) {
    if (cursor == TCursor::crHourGlass) {
        if (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
        } else {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        }
        return;
    }
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
}
