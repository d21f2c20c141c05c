// Sends the wheel over the window to the focused grid.
#include "WheelForwarder.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWindow>

TWheelForwarder::TWheelForwarder(QWidget* target, QObject* parent)
    : QObject(parent), Target(target) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
    }
}

TWheelForwarder::~TWheelForwarder() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

bool TWheelForwarder::eventFilter(QObject* watched, QEvent* event) {
    // An application filter sees a wheel event at every stage of its way to a widget and up
    // its parents. Only the window stage comes exactly once per turn of the wheel.
    if (event->type() != QEvent::Wheel || !watched->isWindowType() || !Target ||
        !Target->hasFocus() || watched != Target->window()->windowHandle()) {
        return QObject::eventFilter(watched, event);
    }
    const auto* wheel = static_cast<QWheelEvent*>(event);
    QWheelEvent forwarded(Target->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                          wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                          wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                          wheel->pointingDevice());
    forwarded.setTimestamp(wheel->timestamp());
    QCoreApplication::sendEvent(Target, &forwarded);
    return true;
}
