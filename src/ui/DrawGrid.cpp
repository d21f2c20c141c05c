// The board grid widget: cell layout, painting, picking and what it tells a screen reader.
#include "DrawGrid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>

TDrawGrid::TDrawGrid(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BorderWidth);
    // Tab and a click both reach the grid; the wheel alone does not take the focus.
    setFocusPolicy(Qt::StrongFocus);
    EdgeTimer.setInterval(EdgeStepMs);
    connect(&EdgeTimer, &QTimer::timeout, this, &TDrawGrid::StepTowardsPointer);
}

TDrawGrid::~TDrawGrid() = default;

void TDrawGrid::SetColCount(std::int32_t value) {
    const std::int32_t count = std::clamp(value, std::int32_t{1}, MaxCount);
    if (count != Cols) {
        Cols = count;
        NotifyCellsReset();
    }
    SetCurrent(TGridCoord{std::min(Current.Col, Cols - 1), Current.Row});
    update();
}

void TDrawGrid::SetRowCount(std::int32_t value) {
    const std::int32_t count = std::clamp(value, std::int32_t{1}, MaxCount);
    if (count != Rows) {
        Rows = count;
        NotifyCellsReset();
    }
    SetCurrent(TGridCoord{Current.Col, std::min(Current.Row, Rows - 1)});
    update();
}

void TDrawGrid::SetDefaultColWidth(std::int32_t value) {
    ColWidth = std::clamp(value, std::int32_t{0}, MaxCellSide);
    update();
}

void TDrawGrid::SetDefaultRowHeight(std::int32_t value) {
    RowHeight = std::clamp(value, std::int32_t{0}, MaxCellSide);
    update();
}

namespace {

// How many of count cells of side pixels, each followed by a line, fit whole into extent
// pixels when the line after the last one may fall outside; at least 1.
std::int32_t FitCount(int extent, std::int32_t side, std::int32_t count) {
    const std::int32_t whole =
        GridCellIndexAt(extent + TDrawGrid::GridLineWidth, side, TDrawGrid::GridLineWidth);
    return std::clamp(whole, std::int32_t{1}, count);
}

} // namespace

std::int32_t TDrawGrid::VisibleColCount() const {
    return FitCount(contentsRect().width(), ColWidth, Cols);
}

std::int32_t TDrawGrid::VisibleRowCount() const {
    return FitCount(contentsRect().height(), RowHeight, Rows);
}

TCellRect TDrawGrid::CellRect(std::int32_t ACol, std::int32_t ARow) const {
    // Clamped only so that no index can overflow a coordinate; callers pass cells of the grid.
    const std::int32_t col = std::clamp(ACol, std::int32_t{0}, MaxCount);
    const std::int32_t row = std::clamp(ARow, std::int32_t{0}, MaxCount);
    TCellRect rect;
    rect.Left = GridCellStart(col, ColWidth, GridLineWidth);
    rect.Top = GridCellStart(row, RowHeight, GridLineWidth);
    rect.Right = rect.Left + ColWidth;
    rect.Bottom = rect.Top + RowHeight;
    return rect;
}

std::optional<TGridCoord> TDrawGrid::CellAt(QPoint clientPoint) const {
    if (clientPoint.x() < 0 || clientPoint.y() < 0 || clientPoint.x() >= ShownWidth() ||
        clientPoint.y() >= ShownHeight()) {
        return std::nullopt;
    }
    return TGridCoord{GridCellIndexAt(clientPoint.x(), ColWidth, GridLineWidth),
                      GridCellIndexAt(clientPoint.y(), RowHeight, GridLineWidth)};
}

std::int32_t TDrawGrid::CellsWidth() const {
    return GridCellStart(Cols, ColWidth, GridLineWidth);
}

std::int32_t TDrawGrid::CellsHeight() const {
    return GridCellStart(Rows, RowHeight, GridLineWidth);
}

std::int32_t TDrawGrid::ShownWidth() const {
    return std::min(contentsRect().width(), CellsWidth());
}

std::int32_t TDrawGrid::ShownHeight() const {
    return std::min(contentsRect().height(), CellsHeight());
}

QPoint TDrawGrid::ToClient(QPointF widgetPoint) const {
    return widgetPoint.toPoint() - contentsRect().topLeft();
}

void TDrawGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect client = contentsRect();
    const QRegion dirty = event->region().intersected(client).translated(-client.topLeft());
    if (!dirty.isEmpty()) {
        painter.save();
        painter.translate(client.topLeft());
        painter.setClipRegion(dirty);
        PaintClient(painter, dirty);
        painter.restore();
    }
    drawFrame(&painter);
}

void TDrawGrid::PaintClient(QPainter& painter, const QRegion& dirty) {
    TGridCanvas canvas(painter);
    canvas.SetBrushColor(Color);

    // Only the columns and rows that the dirty area reaches; it lies inside the client area,
    // so its coordinates are never negative.
    const QRect bounds = dirty.boundingRect();
    const std::int32_t firstCol = GridCellIndexAt(bounds.left(), ColWidth, GridLineWidth);
    const std::int32_t lastCol =
        std::min(GridCellIndexAt(bounds.right(), ColWidth, GridLineWidth), Cols - 1);
    const std::int32_t firstRow = GridCellIndexAt(bounds.top(), RowHeight, GridLineWidth);
    const std::int32_t lastRow =
        std::min(GridCellIndexAt(bounds.bottom(), RowHeight, GridLineWidth), Rows - 1);

    // The lines first, over the whole area of the cells; the cell handler finds the pen so.
    canvas.SetPenColor(LineColor);
    canvas.SetPenWidth(GridLineWidth);
    for (std::int32_t col = firstCol; col <= lastCol; ++col) {
        const std::int32_t x = CellRect(col, 0).Right;
        canvas.Line(x, 0, x, CellsHeight() - 1);
    }
    for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        const std::int32_t y = CellRect(0, row).Bottom;
        canvas.Line(0, y, CellsWidth() - 1, y);
    }

    if (OnDrawCell) {
        for (std::int32_t row = firstRow; row <= lastRow; ++row) {
            for (std::int32_t col = firstCol; col <= lastCol; ++col) {
                const TCellRect rect = CellRect(col, row);
                if (dirty.intersects(ToQRect(rect))) {
                    OnDrawCell(col, row, rect, canvas);
                }
            }
        }
    }

    // Whatever of the client area lies beyond the cells shows the grid's colour.
    const int clientWidth = contentsRect().width();
    const int clientHeight = contentsRect().height();
    canvas.SetBrushColor(Color);
    canvas.FillRect(TCellRect{CellsWidth(), 0, clientWidth, clientHeight});
    canvas.FillRect(TCellRect{0, CellsHeight(), clientWidth, clientHeight});
}

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
    // The border and anything beyond the cells belong to no cell: such a press picks nothing,
    // and a drag from there follows nothing.
    const QPoint client = ToClient(event->position());
    if (!CellAt(client)) {
        return;
    }
    Tracking = true;
    FollowPointer(client);
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    // The first press and release of the double click already picked the cell: this press
    // and its release pick nothing, so the grid does not track them, wherever they land.
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!Tracking) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    FollowPointer(ToClient(event->position()));
    event->accept();
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !Tracking) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    StopTracking();
    if (const std::optional<TGridCoord> cell = CellAt(ToClient(event->position()))) {
        SetCurrent(*cell);
    }
    event->accept();
    RaiseClick();
}

void TDrawGrid::FollowPointer(QPoint clientPoint) {
    LastPointer = clientPoint;
    if (const std::optional<TGridCoord> cell = CellAt(clientPoint)) {
        SetCurrent(*cell);
        EdgeTimer.stop();
    } else if (!EdgeTimer.isActive()) {
        EdgeTimer.start();
    }
}

void TDrawGrid::StepTowardsPointer() {
    if (!Tracking) {
        EdgeTimer.stop();
        return;
    }
    const auto towards = [](int pointer, int shown) {
        return pointer < 0 ? -1 : pointer >= shown ? 1 : 0;
    };
    const TGridCoord next{
        std::clamp(Current.Col + towards(LastPointer.x(), ShownWidth()), std::int32_t{0}, Cols - 1),
        std::clamp(Current.Row + towards(LastPointer.y(), ShownHeight()), std::int32_t{0},
                   Rows - 1)};
    if (next == Current) {
        // At the edge's row or column; a further move of the pointer starts the timer again.
        EdgeTimer.stop();
        return;
    }
    SetCurrent(next);
}

void TDrawGrid::StopTracking() {
    Tracking = false;
    EdgeTimer.stop();
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        QFrame::keyPressEvent(event);
        return;
    }
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const std::int32_t lastCol = Cols - 1;
    const std::int32_t lastRow = Rows - 1;
    TGridCoord target = Current;
    switch (event->key()) {
    case Qt::Key_Left:
        target.Col = ctrl ? 0 : std::max(Current.Col - 1, std::int32_t{0});
        break;
    case Qt::Key_Right:
        target.Col = ctrl ? lastCol : std::min(Current.Col + 1, lastCol);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (ctrl) {
            QFrame::keyPressEvent(event);
            return;
        }
        target.Row = event->key() == Qt::Key_Up ? std::max(Current.Row - 1, std::int32_t{0})
                                                : std::min(Current.Row + 1, lastRow);
        break;
    case Qt::Key_Home:
        target = ctrl ? TGridCoord{0, 0} : TGridCoord{0, Current.Row};
        break;
    case Qt::Key_End:
        target = ctrl ? TGridCoord{lastCol, lastRow} : TGridCoord{lastCol, Current.Row};
        break;
    case Qt::Key_PageUp:
        target.Row = 0;
        break;
    case Qt::Key_PageDown:
        target.Row = lastRow;
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
    if (target != Current) {
        Pick(target);
    }
}

void TDrawGrid::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    event->accept();
    // Follow the wheel itself, whatever the desktop's scrolling direction.
    std::int64_t delta = event->angleDelta().y();
    if (event->inverted()) {
        delta = -delta;
    }
    const std::int64_t total = WheelRemainder + delta;
    const std::int64_t notches = total / WheelNotch;
    WheelRemainder = static_cast<int>(total % WheelNotch);
    // A notch towards the player has a negative delta and moves one row down.
    const std::int32_t step = notches < 0 ? 1 : -1;
    for (std::int64_t i = 0; i < (notches < 0 ? -notches : notches); ++i) {
        const std::int32_t next = Current.Row + step;
        if (next < 0 || next >= Rows) {
            break;
        }
        Pick(TGridCoord{Current.Col, next});
    }
}

void TDrawGrid::PickCell(std::int32_t ACol, std::int32_t ARow) {
    if (ACol < 0 || ARow < 0 || ACol >= Cols || ARow >= Rows) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    Pick(TGridCoord{ACol, ARow});
}

void TDrawGrid::Invalidate() {
    update();
    NotifyChangedCells();
}

void TDrawGrid::Pick(TGridCoord cell) {
    SetCurrent(cell);
    RaiseClick();
}

void TDrawGrid::SetCurrent(TGridCoord cell) {
    if (cell == Current) {
        return;
    }
    Current = cell;
    NotifyCurrentCell();
}

void TDrawGrid::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // Qt tells of the grid itself only once the focus has arrived; the cell must come after.
    QMetaObject::invokeMethod(
        this, [this] { NotifyCurrentCell(); }, Qt::QueuedConnection);
}

void TDrawGrid::NotifyCurrentCell() {
    // A screen reader follows the keyboard focus, and only the grid with the focus has it.
    if (!Listened() || !hasFocus()) {
        return;
    }
    QAccessibleEvent notice(this, QAccessible::Focus);
    notice.setChild(Current.Row * Cols + Current.Col);
    Announce(notice);
}

void TDrawGrid::NotifyCellsReset() {
    AnnouncedText.clear();
    if (!Listened()) {
        return;
    }
    QAccessibleTableModelChangeEvent notice(this, QAccessibleTableModelChangeEvent::ModelReset);
    Announce(notice);
}

void TDrawGrid::NotifyChangedCells() {
    if (!OnCellText) {
        return;
    }
    // The texts are kept also while no screen reader listens, so that one that starts later
    // hears the very next turn. The first call after a change of size only records: a screen
    // reader reads the new table afresh after its reset.
    const bool listened = Listened();
    AnnouncedText.resize(static_cast<std::size_t>(Cols) * static_cast<std::size_t>(Rows));
    for (std::int32_t row = 0; row < Rows; ++row) {
        for (std::int32_t col = 0; col < Cols; ++col) {
            const std::int32_t index = row * Cols + col;
            std::optional<QString>& announced = AnnouncedText[static_cast<std::size_t>(index)];
            QString text = OnCellText(col, row);
            if (announced == text) {
                continue;
            }
            const bool changed = announced.has_value();
            announced = std::move(text);
            if (changed && listened) {
                QAccessibleEvent notice(this, QAccessible::NameChanged);
                notice.setChild(index);
                Announce(notice);
            }
        }
    }
}

bool TDrawGrid::Listened() const {
    return OnAccessibleNotice || QAccessible::isActive();
}

void TDrawGrid::Announce(QAccessibleEvent& notice) {
    if (OnAccessibleNotice) {
        OnAccessibleNotice(notice);
    } else {
        QAccessible::updateAccessibility(&notice);
    }
}

void TDrawGrid::RaiseClick() {
    if (OnClick) {
        // A copy, so that a handler may replace OnClick while it runs.
        const TNotifyEvent handler = OnClick;
        handler();
    }
}

void FitGridToCells(TDrawGrid& Grid) {
    // The cells' extent and the frame as it is drawn, whatever its width.
    const int frameX = Grid.width() - Grid.contentsRect().width();
    const int frameY = Grid.height() - Grid.contentsRect().height();
    Grid.resize(
        GridFittedExtent(Grid.ColCount(), Grid.DefaultColWidth(), TDrawGrid::GridLineWidth, 0) +
            frameX,
        GridFittedExtent(Grid.RowCount(), Grid.DefaultRowHeight(), TDrawGrid::GridLineWidth, 0) +
            frameY);
    Grid.update();
}
