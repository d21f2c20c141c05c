// Tells a screen reader where the focus is once accessibility comes on.
#include "FocusOnAccessibility.h"

#include "DrawGrid.h"

#include <QAccessibleEvent>
#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

TFocusOnAccessibility::TFocusOnAccessibility() {
    QAccessible::installActivationObserver(this);
}

TFocusOnAccessibility::~TFocusOnAccessibility() {
    QAccessible::removeActivationObserver(this);
}

void TFocusOnAccessibility::accessibilityActiveChanged(bool active) {
    if (!active) {
        return;
    }
    // Queued: the bridge to the bus turns active first and takes notices only once it has
    // joined the bus, after this returns.
    QMetaObject::invokeMethod(
        qApp, [] { AnnounceFocus(); }, Qt::QueuedConnection);
}

void TFocusOnAccessibility::AnnounceFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || !QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent notice(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&notice);
    if (auto* grid = qobject_cast<TDrawGrid*>(focus)) {
        grid->NotifyCurrentCell();
    }
}
