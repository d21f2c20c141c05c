// The board grid widget: Qt's events into the grid model, its painting and its notices out.
#include "DrawGrid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

TMouseButton ToButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::Left;
    case Qt::RightButton:
        return TMouseButton::Right;
    case Qt::MiddleButton:
        return TMouseButton::Middle;
    default:
        return TMouseButton::Other;
    }
}

TGridKey ToGridKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        return TGridKey::Left;
    case Qt::Key_Right:
        return TGridKey::Right;
    case Qt::Key_Up:
        return TGridKey::Up;
    case Qt::Key_Down:
        return TGridKey::Down;
    case Qt::Key_Home:
        return TGridKey::Home;
    case Qt::Key_End:
        return TGridKey::End;
    case Qt::Key_PageUp:
        return TGridKey::PageUp;
    case Qt::Key_PageDown:
        return TGridKey::PageDown;
    default:
        return TGridKey::Other;
    }
}

TCellRect ToCellRect(const QRect& rect) {
    return TCellRect{rect.left(), rect.top(), rect.left() + rect.width(),
                     rect.top() + rect.height()};
}

} // namespace

TDrawGrid::TDrawGrid(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BorderWidth);
    // Tab and a click both reach the grid; the wheel alone does not take the focus.
    setFocusPolicy(Qt::StrongFocus);
    connect(&EdgeTimer, &QTimer::timeout, this, &TDrawGrid::StepTowardsPointer);
    Rules.OnEdgeTimer = [this](std::int32_t intervalMs) {
        if (intervalMs > 0) {
            EdgeTimer.start(intervalMs);
        } else {
            EdgeTimer.stop();
        }
    };
    Rules.OnTakeFocus = [this] { setFocus(Qt::MouseFocusReason); };
    Rules.OnNotice = [this](const TGridNotice& notice) { Announce(notice); };
    SyncClientSize();
}

TDrawGrid::~TDrawGrid() = default;

void TDrawGrid::SetColCount(std::int32_t value) {
    Rules.SetColCount(value);
    update();
}

void TDrawGrid::SetRowCount(std::int32_t value) {
    Rules.SetRowCount(value);
    update();
}

void TDrawGrid::SetDefaultColWidth(std::int32_t value) {
    Rules.SetDefaultColWidth(value);
    update();
}

void TDrawGrid::SetDefaultRowHeight(std::int32_t value) {
    Rules.SetDefaultRowHeight(value);
    update();
}

void TDrawGrid::StepTowardsPointer() {
    Rules.Tick();
}

void TDrawGrid::Invalidate() {
    update();
    Rules.NotifyChangedCells();
}

void TDrawGrid::PickCell(std::int32_t ACol, std::int32_t ARow) {
    Rules.PickCell(ACol, ARow);
}

void TDrawGrid::SyncClientSize() {
    Rules.SetClientSize(contentsRect().width(), contentsRect().height());
}

TGridPoint TDrawGrid::ToClient(QPointF widgetPoint) const {
    const QPoint client = widgetPoint.toPoint() - contentsRect().topLeft();
    return TGridPoint{client.x(), client.y()};
}

void TDrawGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect client = contentsRect();
    const QRegion dirty = event->region().intersected(client).translated(-client.topLeft());
    if (!dirty.isEmpty()) {
        painter.save();
        painter.translate(client.topLeft());
        painter.setClipRegion(dirty);
        TGridCanvas canvas(painter);
        Rules.Paint(canvas, ToCellRect(dirty.boundingRect()),
                    [&dirty](const TCellRect& rect) { return dirty.intersects(ToQRect(rect)); });
        painter.restore();
    }
    drawFrame(&painter);
}

void TDrawGrid::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    SyncClientSize();
}

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
    if (!Rules.Press(ToClient(event->position()), ToButton(event->button()))) {
        QFrame::mousePressEvent(event);
        return;
    }
    event->accept();
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!Rules.DoubleClick(ToClient(event->position()), ToButton(event->button()))) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!Rules.Move(ToClient(event->position()))) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (!Rules.Release(ToClient(event->position()), ToButton(event->button()))) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    event->accept();
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const TGridKeyModifiers held{modifiers.testFlag(Qt::ControlModifier),
                                 (modifiers & (Qt::AltModifier | Qt::MetaModifier)) != 0};
    if (!Rules.Key(ToGridKey(event->key()), held)) {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TDrawGrid::wheelEvent(QWheelEvent* event) {
    // Follow the wheel itself, whatever the desktop's scrolling direction.
    std::int64_t delta = event->angleDelta().y();
    if (event->inverted()) {
        delta = -delta;
    }
    if (!Rules.Wheel(delta)) {
        event->ignore();
        return;
    }
    event->accept();
}

void TDrawGrid::focusInEvent(QFocusEvent* event) {
    Rules.SetFocused(true);
    QFrame::focusInEvent(event);
    // Qt tells of the grid itself only once the focus has arrived; the cell must come after.
    QMetaObject::invokeMethod(
        this, [this] { Rules.NotifyCurrentCell(); }, Qt::QueuedConnection);
}

void TDrawGrid::focusOutEvent(QFocusEvent* event) {
    Rules.SetFocused(false);
    QFrame::focusOutEvent(event);
}

bool TDrawGrid::Listened() const {
    return OnAccessibleNotice || QAccessible::isActive();
}

void TDrawGrid::Announce(const TGridNotice& notice) {
    if (!Listened()) {
        return;
    }
    const auto send = [this](QAccessibleEvent& event) {
        if (OnAccessibleNotice) {
            OnAccessibleNotice(event);
        } else {
            QAccessible::updateAccessibility(&event);
        }
    };
    switch (notice.Kind) {
    case TGridNotice::TKind::Focus:
    case TGridNotice::TKind::NameChanged: {
        QAccessibleEvent event(this, notice.Kind == TGridNotice::TKind::Focus
                                         ? QAccessible::Focus
                                         : QAccessible::NameChanged);
        event.setChild(notice.Index);
        send(event);
        break;
    }
    case TGridNotice::TKind::Reset: {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
        send(event);
        break;
    }
    }
}

void FitGridToCells(TDrawGrid& Grid) {
    // The cells' extent and the frame as it is drawn, whatever its width.
    const int frameX = Grid.width() - Grid.contentsRect().width();
    const int frameY = Grid.height() - Grid.contentsRect().height();
    Grid.resize(Grid.Model().FittedClientWidth() + frameX,
                Grid.Model().FittedClientHeight() + frameY);
    Grid.update();
}
