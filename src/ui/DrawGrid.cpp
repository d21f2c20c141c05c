#include "DrawGrid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// TGridCanvas

TGridCanvas::TGridCanvas(QPainter& Painter) : Painter(Painter) {
    // Exact pixel edges: a disc must touch its cell's sides and stay inside them.
    Painter.setRenderHint(QPainter::Antialiasing, false);
}

void TGridCanvas::SetPenWidth(int PenWidth) {
    Width = std::max(PenWidth, 1);
}

void TGridCanvas::ApplyPen() {
    // A cosmetic pen is exactly one pixel wide whatever the transform; wider pens scale.
    Painter.setPen(Width == 1 ? QPen(Pen, 0) : QPen(Pen, Width));
}

void TGridCanvas::FillRect(const TCellRect& Rect) {
    if (Rect.Width() <= 0 || Rect.Height() <= 0) {
        return;
    }
    Painter.fillRect(Rect.ToQRect(), Brush);
}

void TGridCanvas::Ellipse(const TCellRect& Rect) {
    if (Rect.Width() <= 0 || Rect.Height() <= 0) {
        return;
    }
    ApplyPen();
    Painter.setBrush(Brush);
    if (Width == 1) {
        // Without antialiasing Qt covers one pixel more than the rectangle's size to the right
        // and below, so this fills exactly [Left, Right) x [Top, Bottom) in device pixels.
        // On a scaled screen the same rule is applied in device pixels, and the one-pixel
        // outline is widened to one logical pixel by an inner disc inset by the rest of it.
        const int Scale = qMax(1, qRound(Painter.device()->devicePixelRatio()));
        if (Scale == 1) {
            Painter.drawEllipse(QRect(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1));
            return;
        }
        Painter.save();
        Painter.setWorldTransform(QTransform::fromScale(1.0 / Scale, 1.0 / Scale) *
                                  Painter.worldTransform());
        const QRect Outer(Rect.Left * Scale, Rect.Top * Scale, Rect.Width() * Scale - 1,
                          Rect.Height() * Scale - 1);
        const QRect Inner = Outer.adjusted(Scale - 1, Scale - 1, 1 - Scale, 1 - Scale);
        Painter.setBrush(Pen);
        Painter.drawEllipse(Outer);
        Painter.setBrush(Brush);
        Painter.drawEllipse(Inner);
        Painter.restore();
        return;
    }
    // A wide stroke is centred on the outline: move the outline inwards by half a stroke.
    const double Inset = Width / 2.0;
    const QRectF Outline(Rect.Left + Inset, Rect.Top + Inset, Rect.Width() - 2 * Inset,
                         Rect.Height() - 2 * Inset);
    if (Outline.width() <= 0 || Outline.height() <= 0) {
        // Too small for the stroke: all of it is outline.
        Painter.fillRect(Rect.ToQRect(), Pen);
        return;
    }
    Painter.drawEllipse(Outline);
}

void TGridCanvas::Line(int X1, int Y1, int X2, int Y2) {
    if (X1 == X2 || Y1 == Y2) {
        // A cosmetic pen stays one device pixel wide on a scaled screen; a rectangle of
        // Width logical pixels scales with it.
        const int Across = Width / 2;
        const QRect Band = X1 == X2 ? QRect(X1 - Across, qMin(Y1, Y2), Width, qAbs(Y2 - Y1) + 1)
                                    : QRect(qMin(X1, X2), Y1 - Across, qAbs(X2 - X1) + 1, Width);
        Painter.fillRect(Band, Pen);
        return;
    }
    ApplyPen();
    Painter.drawLine(X1, Y1, X2, Y2);
}

// ---------------------------------------------------------------------------------------------
// TDrawGrid

TDrawGrid::TDrawGrid(QWidget* Parent) : QFrame(Parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // Tab and a click both reach the grid; the wheel alone does not take the focus.
    setFocusPolicy(Qt::StrongFocus);
    EdgeTimer.setInterval(EdgeStepMs);
    connect(&EdgeTimer, &QTimer::timeout, this, &TDrawGrid::StepTowardsPointer);
}

TDrawGrid::~TDrawGrid() = default;

void TDrawGrid::SetColCount(std::int32_t Value) {
    const std::int32_t Count = std::clamp(Value, std::int32_t{1}, MaxCount);
    if (Count != Cols) {
        Cols = Count;
        NotifyCellsReset();
    }
    SetCurrent(TGridCoord{std::min(Current.Col, Cols - 1), Current.Row});
    update();
}

void TDrawGrid::SetRowCount(std::int32_t Value) {
    const std::int32_t Count = std::clamp(Value, std::int32_t{1}, MaxCount);
    if (Count != Rows) {
        Rows = Count;
        NotifyCellsReset();
    }
    SetCurrent(TGridCoord{Current.Col, std::min(Current.Row, Rows - 1)});
    update();
}

void TDrawGrid::SetDefaultColWidth(std::int32_t Value) {
    ColWidth = std::clamp(Value, std::int32_t{0}, MaxCellSide);
    update();
}

void TDrawGrid::SetDefaultRowHeight(std::int32_t Value) {
    RowHeight = std::clamp(Value, std::int32_t{0}, MaxCellSide);
    update();
}

namespace {

// How many of Count cells of Side pixels, each followed by a line of LineWidth, fit whole into
// Extent pixels when the line after the last one may fall outside; at least 1.
std::int32_t FitCount(int Extent, std::int32_t Side, std::int32_t LineWidth, std::int32_t Count) {
    const std::int32_t Whole = (Extent + LineWidth) / (Side + LineWidth);
    return std::clamp(Whole, std::int32_t{1}, Count);
}

} // namespace

std::int32_t TDrawGrid::VisibleColCount() const {
    return FitCount(contentsRect().width(), ColWidth, GridLineWidth, Cols);
}

std::int32_t TDrawGrid::VisibleRowCount() const {
    return FitCount(contentsRect().height(), RowHeight, GridLineWidth, Rows);
}

TCellRect TDrawGrid::CellRect(std::int32_t ACol, std::int32_t ARow) const {
    // Clamped only so that no index can overflow a coordinate; callers pass cells of the grid.
    const std::int32_t C = std::clamp(ACol, std::int32_t{0}, MaxCount);
    const std::int32_t R = std::clamp(ARow, std::int32_t{0}, MaxCount);
    TCellRect Rect;
    Rect.Left = C * (ColWidth + GridLineWidth);
    Rect.Top = R * (RowHeight + GridLineWidth);
    Rect.Right = Rect.Left + ColWidth;
    Rect.Bottom = Rect.Top + RowHeight;
    return Rect;
}

std::optional<TGridCoord> TDrawGrid::CellAt(QPoint ClientPoint) const {
    if (ClientPoint.x() < 0 || ClientPoint.y() < 0 || ClientPoint.x() >= ShownWidth() ||
        ClientPoint.y() >= ShownHeight()) {
        return std::nullopt;
    }
    return TGridCoord{ClientPoint.x() / (ColWidth + GridLineWidth),
                      ClientPoint.y() / (RowHeight + GridLineWidth)};
}

std::int32_t TDrawGrid::CellsWidth() const {
    return Cols * (ColWidth + GridLineWidth);
}

std::int32_t TDrawGrid::CellsHeight() const {
    return Rows * (RowHeight + GridLineWidth);
}

std::int32_t TDrawGrid::ShownWidth() const {
    return std::min(contentsRect().width(), CellsWidth());
}

std::int32_t TDrawGrid::ShownHeight() const {
    return std::min(contentsRect().height(), CellsHeight());
}

QPoint TDrawGrid::ToClient(QPointF WidgetPoint) const {
    return WidgetPoint.toPoint() - contentsRect().topLeft();
}

void TDrawGrid::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    const QRect Client = contentsRect();
    const QRegion Dirty = Event->region().intersected(Client).translated(-Client.topLeft());
    if (!Dirty.isEmpty()) {
        Painter.save();
        Painter.translate(Client.topLeft());
        Painter.setClipRegion(Dirty);
        PaintClient(Painter, Dirty);
        Painter.restore();
    }
    drawFrame(&Painter);
}

void TDrawGrid::PaintClient(QPainter& Painter, const QRegion& Dirty) {
    TGridCanvas Canvas(Painter);
    Canvas.SetBrushColor(Color);

    // Only the columns and rows that the dirty area reaches; it lies inside the client area,
    // so its coordinates are never negative.
    const QRect Bounds = Dirty.boundingRect();
    const std::int32_t FirstCol = Bounds.left() / (ColWidth + GridLineWidth);
    const std::int32_t LastCol = std::min(Bounds.right() / (ColWidth + GridLineWidth), Cols - 1);
    const std::int32_t FirstRow = Bounds.top() / (RowHeight + GridLineWidth);
    const std::int32_t LastRow = std::min(Bounds.bottom() / (RowHeight + GridLineWidth), Rows - 1);

    // The lines first, over the whole area of the cells; the cell handler finds the pen so.
    Canvas.SetPenColor(LineColor);
    Canvas.SetPenWidth(GridLineWidth);
    for (std::int32_t C = FirstCol; C <= LastCol; ++C) {
        const std::int32_t X = CellRect(C, 0).Right;
        Canvas.Line(X, 0, X, CellsHeight() - 1);
    }
    for (std::int32_t R = FirstRow; R <= LastRow; ++R) {
        const std::int32_t Y = CellRect(0, R).Bottom;
        Canvas.Line(0, Y, CellsWidth() - 1, Y);
    }

    // A screen reader hears of the painted cells whose text changed.
    const bool Announce = OnCellText && QAccessible::isActive();
    if (Announce) {
        PaintedText.resize(static_cast<std::size_t>(Cols) * static_cast<std::size_t>(Rows));
    }
    for (std::int32_t R = FirstRow; R <= LastRow; ++R) {
        for (std::int32_t C = FirstCol; C <= LastCol; ++C) {
            const TCellRect Rect = CellRect(C, R);
            if (!Dirty.intersects(Rect.ToQRect())) {
                continue;
            }
            if (OnDrawCell) {
                OnDrawCell(C, R, Rect, Canvas);
            }
            if (Announce) {
                NotifyPaintedCell(C, R);
            }
        }
    }

    // Whatever of the client area lies beyond the cells shows the grid's colour.
    const int ClientWidth = contentsRect().width();
    const int ClientHeight = contentsRect().height();
    Canvas.SetBrushColor(Color);
    Canvas.FillRect(TCellRect{CellsWidth(), 0, ClientWidth, ClientHeight});
    Canvas.FillRect(TCellRect{0, CellsHeight(), ClientWidth, ClientHeight});
}

void TDrawGrid::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(Event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    Tracking = true;
    FollowPointer(ToClient(Event->position()));
    Event->accept();
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        QFrame::mouseDoubleClickEvent(Event);
        return;
    }
    // The first press and release of the double click already picked the cell: this press
    // and its release pick nothing, so the grid does not track them.
    setFocus(Qt::MouseFocusReason);
    Event->accept();
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* Event) {
    if (!Tracking) {
        QFrame::mouseMoveEvent(Event);
        return;
    }
    FollowPointer(ToClient(Event->position()));
    Event->accept();
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton || !Tracking) {
        QFrame::mouseReleaseEvent(Event);
        return;
    }
    StopTracking();
    if (const std::optional<TGridCoord> Cell = CellAt(ToClient(Event->position()))) {
        SetCurrent(*Cell);
    }
    Event->accept();
    RaiseClick();
}

void TDrawGrid::FollowPointer(QPoint ClientPoint) {
    LastPointer = ClientPoint;
    if (const std::optional<TGridCoord> Cell = CellAt(ClientPoint)) {
        SetCurrent(*Cell);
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
    const auto Towards = [](int Pointer, int Shown) {
        return Pointer < 0 ? -1 : Pointer >= Shown ? 1 : 0;
    };
    const TGridCoord Next{
        std::clamp(Current.Col + Towards(LastPointer.x(), ShownWidth()), std::int32_t{0}, Cols - 1),
        std::clamp(Current.Row + Towards(LastPointer.y(), ShownHeight()), std::int32_t{0},
                   Rows - 1)};
    if (Next == Current) {
        // At the edge's row or column; a further move of the pointer starts the timer again.
        EdgeTimer.stop();
        return;
    }
    SetCurrent(Next);
}

void TDrawGrid::StopTracking() {
    Tracking = false;
    EdgeTimer.stop();
}

void TDrawGrid::keyPressEvent(QKeyEvent* Event) {
    const Qt::KeyboardModifiers Modifiers = Event->modifiers();
    if (Modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        QFrame::keyPressEvent(Event);
        return;
    }
    const bool Ctrl = Modifiers.testFlag(Qt::ControlModifier);
    const std::int32_t LastCol = Cols - 1;
    const std::int32_t LastRow = Rows - 1;
    TGridCoord Target = Current;
    switch (Event->key()) {
    case Qt::Key_Left:
        Target.Col = Ctrl ? 0 : std::max(Current.Col - 1, std::int32_t{0});
        break;
    case Qt::Key_Right:
        Target.Col = Ctrl ? LastCol : std::min(Current.Col + 1, LastCol);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (Ctrl) {
            QFrame::keyPressEvent(Event);
            return;
        }
        Target.Row = Event->key() == Qt::Key_Up ? std::max(Current.Row - 1, std::int32_t{0})
                                                : std::min(Current.Row + 1, LastRow);
        break;
    case Qt::Key_Home:
        Target = Ctrl ? TGridCoord{0, 0} : TGridCoord{0, Current.Row};
        break;
    case Qt::Key_End:
        Target = Ctrl ? TGridCoord{LastCol, LastRow} : TGridCoord{LastCol, Current.Row};
        break;
    case Qt::Key_PageUp:
        Target.Row = 0;
        break;
    case Qt::Key_PageDown:
        Target.Row = LastRow;
        break;
    default:
        QFrame::keyPressEvent(Event);
        return;
    }
    Event->accept();
    if (Target != Current) {
        Pick(Target);
    }
}

void TDrawGrid::wheelEvent(QWheelEvent* Event) {
    if (!hasFocus()) {
        Event->ignore();
        return;
    }
    Event->accept();
    // Follow the wheel itself, whatever the desktop's scrolling direction.
    std::int64_t Delta = Event->angleDelta().y();
    if (Event->inverted()) {
        Delta = -Delta;
    }
    const std::int64_t Total = WheelRemainder + Delta;
    const std::int64_t Notches = Total / WheelNotch;
    WheelRemainder = static_cast<int>(Total % WheelNotch);
    // A notch towards the player has a negative delta and moves one row down.
    const std::int32_t Step = Notches < 0 ? 1 : -1;
    for (std::int64_t I = 0; I < (Notches < 0 ? -Notches : Notches); ++I) {
        const std::int32_t Next = Current.Row + Step;
        if (Next < 0 || Next >= Rows) {
            break;
        }
        Pick(TGridCoord{Current.Col, Next});
    }
}

void TDrawGrid::PickCell(std::int32_t ACol, std::int32_t ARow) {
    if (ACol < 0 || ARow < 0 || ACol >= Cols || ARow >= Rows) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    Pick(TGridCoord{ACol, ARow});
}

void TDrawGrid::Pick(TGridCoord Cell) {
    SetCurrent(Cell);
    RaiseClick();
}

void TDrawGrid::SetCurrent(TGridCoord Cell) {
    if (Cell == Current) {
        return;
    }
    Current = Cell;
    NotifyCurrentCell();
}

void TDrawGrid::focusInEvent(QFocusEvent* Event) {
    QFrame::focusInEvent(Event);
    // Qt tells of the grid itself only once the focus has arrived; the cell must come after.
    QMetaObject::invokeMethod(
        this, [this] { NotifyCurrentCell(); }, Qt::QueuedConnection);
}

void TDrawGrid::NotifyCurrentCell() {
    // A screen reader follows the keyboard focus, and only the grid with the focus has it.
    if (!QAccessible::isActive() || !hasFocus()) {
        return;
    }
    QAccessibleEvent Event(this, QAccessible::Focus);
    Event.setChild(Current.Row * Cols + Current.Col);
    QAccessible::updateAccessibility(&Event);
}

void TDrawGrid::NotifyCellsReset() {
    PaintedText.clear();
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleTableModelChangeEvent Event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&Event);
}

void TDrawGrid::NotifyPaintedCell(std::int32_t ACol, std::int32_t ARow) {
    const std::int32_t Index = ARow * Cols + ACol;
    std::optional<QString>& Painted = PaintedText[static_cast<std::size_t>(Index)];
    QString Text = OnCellText(ACol, ARow);
    if (Painted == Text) {
        return;
    }
    // The first paint only records: nothing was on the screen to change from.
    const bool Changed = Painted.has_value();
    Painted = std::move(Text);
    if (Changed) {
        QAccessibleEvent Event(this, QAccessible::NameChanged);
        Event.setChild(Index);
        QAccessible::updateAccessibility(&Event);
    }
}

void TDrawGrid::RaiseClick() {
    if (OnClick) {
        // A copy, so that a handler may replace OnClick while it runs.
        const TNotifyEvent Handler = OnClick;
        Handler();
    }
}

void FitGridToCells(TDrawGrid& Grid) {
    // Every column and the line after it, less the last line, which may fall outside.
    const int Line = TDrawGrid::GridLineWidth;
    const int BorderX = Grid.width() - Grid.contentsRect().width();
    const int BorderY = Grid.height() - Grid.contentsRect().height();
    Grid.resize(Grid.ColCount() * (Grid.DefaultColWidth() + Line) - Line + BorderX,
                Grid.RowCount() * (Grid.DefaultRowHeight() + Line) - Line + BorderY);
    Grid.update();
}
