// The board grid widget: cell layout, painting, picking and what it tells a screen reader.
#pragma once

#include "GridCanvas.h"
#include "GridGeometry.h"

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAccessibleEvent;
class QPainter;
class QRegion;

// A grid of equal cells that the owner draws itself. It knows nothing of what the cells hold:
// it lays them out, paints their lines, hands each cell to OnDrawCell, and turns the mouse,
// the keys and the wheel into a current cell, raising OnClick whenever the player picks one.
// It never scrolls: cells beyond the client area are simply not shown.
class TDrawGrid : public QFrame {
    Q_OBJECT

public:
    using TDrawCellEvent = std::function<void(std::int32_t ACol, std::int32_t ARow,
                                              const TCellRect& Rect, TCanvas& canvas)>;
    using TNotifyEvent = std::function<void()>;
    // What a cell shows, in words, for a screen reader.
    using TCellTextEvent = std::function<QString(std::int32_t ACol, std::int32_t ARow)>;
    // Takes one notice for a screen reader: focus on a cell, a cell's new name, a new table.
    using TAccessibleNoticeEvent = std::function<void(QAccessibleEvent& notice)>;

    // Bounds that keep every pixel coordinate of the grid, and its fitted size, well inside
    // what a widget can measure.
    static constexpr std::int32_t MaxCount = GridMaxCount;
    static constexpr std::int32_t MaxCellSide = GridMaxCellSide;
    static constexpr std::int32_t GridLineWidth = BoardGridLineWidth;
    static constexpr std::int32_t BorderWidth = BoardGridBorderWidth;
    static constexpr TRgb Color = clGreen;
    static constexpr TRgb LineColor = clSilver;
    // While the left button is held beyond an edge, the current cell steps this often.
    static constexpr int EdgeStepMs = 60;
    static constexpr int WheelNotch = 120;

    explicit TDrawGrid(QWidget* parent = nullptr);
    ~TDrawGrid() override;

    // A count below 1 is taken as 1 and one above MaxCount as MaxCount. The current cell moves
    // into the last column or row when it would fall outside; no OnClick.
    std::int32_t ColCount() const { return Cols; }
    void SetColCount(std::int32_t value);
    std::int32_t RowCount() const { return Rows; }
    void SetRowCount(std::int32_t value);

    // Every column takes this width and every row this height; below 0 is taken as 0.
    std::int32_t DefaultColWidth() const { return ColWidth; }
    void SetDefaultColWidth(std::int32_t value);
    std::int32_t DefaultRowHeight() const { return RowHeight; }
    void SetDefaultRowHeight(std::int32_t value);

    // The current cell: (0, 0) at creation, moved only by the player's input.
    std::int32_t Col() const { return Current.Col; }
    std::int32_t Row() const { return Current.Row; }

    // Columns (rows) from the first that fit whole into the client width (height), each with
    // the line after it, where the line after the last one counted may fall outside; at least 1.
    std::int32_t VisibleColCount() const;
    std::int32_t VisibleRowCount() const;

    // The client area inside the border, in widget coordinates.
    QRect ClientRect() const { return contentsRect(); }
    // Cell geometry in client coordinates, shared by painting and picking: the rectangle of
    // cell (ACol, ARow), and the cell a client point lies on, if any. The pixels of a line
    // belong to the cell on its left or above it. CellRect takes an index below 0 as 0 and one
    // above MaxCount as MaxCount.
    TCellRect CellRect(std::int32_t ACol, std::int32_t ARow) const;
    std::optional<TGridCoord> CellAt(QPoint clientPoint) const;

    // One step of the current cell towards the edge beyond which the held pointer is. The
    // edge timer calls it; public so that the stepping can be driven without waiting.
    void StepTowardsPointer();

    // A repaint request: marks the whole client area for painting, which follows when messages
    // are next handled, and tells a screen reader of every cell whose text changed since it
    // was last told. The owner calls it whenever what its cells show may have changed.
    void Invalidate();

    // Picks the cell as a left click on it does: takes the focus, makes the cell current and
    // raises OnClick. A cell outside the grid picks nothing.
    void PickCell(std::int32_t ACol, std::int32_t ARow);

    TDrawCellEvent OnDrawCell;
    TNotifyEvent OnClick;
    // Read for the accessible name of each cell; may be left empty.
    TCellTextEvent OnCellText;
    // Where the grid's notices for a screen reader go. Left empty, they go to Qt's
    // accessibility while a screen reader listens; set, it takes every notice, listened to or
    // not, which lets a test hear what a screen reader would.
    TAccessibleNoticeEvent OnAccessibleNotice;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The pixels the cells and the line after each of them take, from the client origin.
    std::int32_t CellsWidth() const;
    std::int32_t CellsHeight() const;
    // The part of the client area where cells show.
    std::int32_t ShownWidth() const;
    std::int32_t ShownHeight() const;
    QPoint ToClient(QPointF widgetPoint) const;
    // Dirty is in client coordinates, and the painter's origin is the client origin.
    void PaintClient(QPainter& painter, const QRegion& dirty);

    void Pick(TGridCoord cell);
    // Every move of the current cell goes through here, so that a screen reader follows it.
    void SetCurrent(TGridCoord cell);
    // Accessibility notifications: focus on the current cell, a new table after a change of
    // size, and a new name for each cell whose text changed since it was last announced.
    void NotifyCurrentCell();
    void NotifyCellsReset();
    void NotifyChangedCells();
    bool Listened() const;
    void Announce(QAccessibleEvent& notice);
    void RaiseClick();
    void FollowPointer(QPoint clientPoint);
    void StopTracking();

    std::int32_t Cols = 5;
    std::int32_t Rows = 5;
    std::int32_t ColWidth = 64;
    std::int32_t RowHeight = 64;
    TGridCoord Current;

    // A left press started on the grid and its release is still to come.
    bool Tracking = false;
    QPoint LastPointer;
    QTimer EdgeTimer;
    // Angle delta short of a whole notch, from high-resolution wheels.
    int WheelRemainder = 0;
    // Each cell's text as a screen reader was last told it, in reading order; empty until the
    // first announcement after a change of size, which only records.
    std::vector<std::optional<QString>> AnnouncedText;
};

static_assert(TDrawGrid::GridLineWidth <= GridMaxLineWidth &&
              TDrawGrid::BorderWidth <= GridMaxBorder);

// Gives the grid the smallest outer size at which every column and row shows whole, then asks
// for a repaint. Position, counts and cell sizes stay.
void FitGridToCells(TDrawGrid& Grid);
