#include "WheelForwarder.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWindow>

TWheelForwarder::TWheelForwarder(QWidget* Target, QObject* Parent)
    : QObject(Parent), Target(Target) {
    if (QCoreApplication* App = QCoreApplication::instance()) {
        App->installEventFilter(this);
    }
}

TWheelForwarder::~TWheelForwarder() {
    if (QCoreApplication* App = QCoreApplication::instance()) {
        App->removeEventFilter(this);
    }
}

bool TWheelForwarder::eventFilter(QObject* Watched, QEvent* Event) {
    // An application filter sees a wheel event at every stage of its way to a widget and up
    // its parents. Only the window stage comes exactly once per turn of the wheel.
    if (Event->type() != QEvent::Wheel || !Watched->isWindowType() || !Target ||
        !Target->hasFocus() || Watched != Target->window()->windowHandle()) {
        return QObject::eventFilter(Watched, Event);
    }
    const auto* Wheel = static_cast<QWheelEvent*>(Event);
    QWheelEvent Forwarded(Target->mapFromGlobal(Wheel->globalPosition()), Wheel->globalPosition(),
                          Wheel->pixelDelta(), Wheel->angleDelta(), Wheel->buttons(),
                          Wheel->modifiers(), Wheel->phase(), Wheel->inverted(), Wheel->source(),
                          Wheel->pointingDevice());
    Forwarded.setTimestamp(Wheel->timestamp());
    QCoreApplication::sendEvent(Target, &Forwarded);
    return true;
}
