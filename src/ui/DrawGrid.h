// The board grid widget: Qt's events into the grid model, its painting and its notices out.
#pragma once

#include "GridCanvas.h"
#include "GridGeometry.h"
#include "GridModel.h"

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <functional>

class QAccessibleEvent;

// The board grid on Qt. Every rule of the grid lives in its TGridModel: this widget hands it
// Qt's mouse, key, wheel and focus events, runs the edge timer when it asks, paints through it
// and passes its notices on to Qt's accessibility.
class TDrawGrid : public QFrame {
    Q_OBJECT

    // Declared first, so that the events below can refer to it.
    TGridModel Rules;

public:
    using TDrawCellEvent = TGridModel::TDrawCellEvent;
    using TNotifyEvent = TGridModel::TNotifyEvent;
    using TCellTextEvent = TGridModel::TCellTextEvent;
    // Takes one notice for a screen reader: focus on a cell, a cell's new name, a new table.
    using TAccessibleNoticeEvent = std::function<void(QAccessibleEvent& notice)>;

    static constexpr std::int32_t MaxCount = TGridModel::MaxCount;
    static constexpr std::int32_t MaxCellSide = TGridModel::MaxCellSide;
    static constexpr std::int32_t GridLineWidth = TGridModel::GridLineWidth;
    static constexpr std::int32_t BorderWidth = TGridModel::BorderWidth;
    static constexpr std::int32_t EdgeStepMs = TGridModel::EdgeStepMs;

    explicit TDrawGrid(QWidget* parent = nullptr);
    ~TDrawGrid() override;

    TDrawGrid(const TDrawGrid&) = delete;
    TDrawGrid& operator=(const TDrawGrid&) = delete;

    // The grid's rules, for reading: geometry, picking, what fits.
    const TGridModel& Model() const { return Rules; }

    // As the model has them; each change asks for a repaint.
    std::int32_t ColCount() const { return Rules.ColCount(); }
    void SetColCount(std::int32_t value);
    std::int32_t RowCount() const { return Rules.RowCount(); }
    void SetRowCount(std::int32_t value);
    std::int32_t DefaultColWidth() const { return Rules.DefaultColWidth(); }
    void SetDefaultColWidth(std::int32_t value);
    std::int32_t DefaultRowHeight() const { return Rules.DefaultRowHeight(); }
    void SetDefaultRowHeight(std::int32_t value);
    std::int32_t Col() const { return Rules.Col(); }
    std::int32_t Row() const { return Rules.Row(); }
    std::int32_t VisibleColCount() const { return Rules.VisibleColCount(); }
    std::int32_t VisibleRowCount() const { return Rules.VisibleRowCount(); }

    // The client area inside the border, in widget coordinates.
    QRect ClientRect() const { return contentsRect(); }

    // One tick of the edge timer; public so that the stepping can be driven without waiting.
    void StepTowardsPointer();

    // A repaint request: marks the whole client area for painting, which follows when messages
    // are next handled, and tells a screen reader of every cell whose text changed since it
    // was last told. The owner calls it whenever what its cells show may have changed.
    void Invalidate();

    // Picks the cell as a left click on it does; a cell outside the grid picks nothing.
    void PickCell(std::int32_t ACol, std::int32_t ARow);

    // The model's own events, set here as on any control.
    TDrawCellEvent& OnDrawCell = Rules.OnDrawCell;
    TNotifyEvent& OnClick = Rules.OnClick;
    // Read for the accessible name of each cell; may be left empty.
    TCellTextEvent& OnCellText = Rules.OnCellText;
    // Where the grid's notices for a screen reader go. Left empty, they go to Qt's
    // accessibility while a screen reader listens; set, it takes every notice, listened to or
    // not, which lets a test hear what a screen reader would.
    TAccessibleNoticeEvent OnAccessibleNotice;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TGridPoint ToClient(QPointF widgetPoint) const;
    void SyncClientSize();
    void Announce(const TGridNotice& notice);
    bool Listened() const;

    QTimer EdgeTimer;
};

static_assert(TDrawGrid::GridLineWidth <= GridMaxLineWidth &&
              TDrawGrid::BorderWidth <= GridMaxBorder);

// Gives the grid the smallest outer size at which every column and row shows whole, then asks
// for a repaint. Position, counts and cell sizes stay.
void FitGridToCells(TDrawGrid& Grid);
