#pragma once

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

class QPainter;
class QRegion;

// The colours the board is drawn in.
inline constexpr QRgb clBlack = qRgb(0, 0, 0);
inline constexpr QRgb clWhite = qRgb(255, 255, 255);
inline constexpr QRgb clGreen = qRgb(0, 128, 0);
inline constexpr QRgb clSilver = qRgb(192, 192, 192);

// A cell's rectangle in the grid's client area. Right and Bottom lie just outside the cell,
// so the cell covers x in [Left, Right) and y in [Top, Bottom).
struct TCellRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    // The pixels the rectangle covers, as Qt names them.
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }

    friend bool operator==(const TCellRect&, const TCellRect&) = default;
};

// A cell of the grid, column first, both counted from 0 at the top left.
struct TGridCoord {
    std::int32_t Col = 0;
    std::int32_t Row = 0;

    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// What a cell handler draws with: a brush that fills and a pen that outlines, over a
// QPainter that lives for one paint.
class TGridCanvas {
public:
    explicit TGridCanvas(QPainter& Painter);

    QColor BrushColor() const { return Brush; }
    void SetBrushColor(const QColor& Color) { Brush = Color; }
    QColor PenColor() const { return Pen; }
    void SetPenColor(const QColor& Color) { Pen = Color; }
    int PenWidth() const { return Width; }
    // A width below 1 is taken as 1.
    void SetPenWidth(int PenWidth);

    // Fills exactly the pixels of Rect with the brush; no outline.
    void FillRect(const TCellRect& Rect);
    // A disc filled with the brush and outlined with the pen, touching the four sides of Rect
    // and painting nothing outside it.
    void Ellipse(const TCellRect& Rect);
    // A line in the pen from (X1, Y1) to (X2, Y2), both ends included.
    void Line(int X1, int Y1, int X2, int Y2);

private:
    void ApplyPen();

    QPainter& Painter;
    QColor Brush = clWhite;
    QColor Pen = clBlack;
    int Width = 1;
};

// A grid of equal cells that the owner draws itself. It knows nothing of what the cells hold:
// it lays them out, paints their lines, hands each cell to OnDrawCell, and turns the mouse,
// the keys and the wheel into a current cell, raising OnClick whenever the player picks one.
// It never scrolls: cells beyond the client area are simply not shown.
class TDrawGrid : public QFrame {
    Q_OBJECT

public:
    using TDrawCellEvent = std::function<void(std::int32_t ACol, std::int32_t ARow,
                                              const TCellRect& Rect, TGridCanvas& Canvas)>;
    using TNotifyEvent = std::function<void()>;
    // What a cell shows, in words, for a screen reader.
    using TCellTextEvent = std::function<QString(std::int32_t ACol, std::int32_t ARow)>;

    // Bounds that keep every pixel coordinate of the grid, and its fitted size, well inside
    // what a widget can measure.
    static constexpr std::int32_t MaxCount = 1000;
    static constexpr std::int32_t MaxCellSide = 10000;
    static constexpr std::int32_t FixedCols = 0;
    static constexpr std::int32_t FixedRows = 0;
    static constexpr std::int32_t GridLineWidth = 1;
    static constexpr QRgb Color = clGreen;
    static constexpr QRgb LineColor = clSilver;
    // While the left button is held beyond an edge, the current cell steps this often.
    static constexpr int EdgeStepMs = 60;
    static constexpr int WheelNotch = 120;

    explicit TDrawGrid(QWidget* Parent = nullptr);
    ~TDrawGrid() override;

    // A count below 1 is taken as 1 and one above MaxCount as MaxCount. The current cell moves
    // into the last column or row when it would fall outside; no OnClick.
    std::int32_t ColCount() const { return Cols; }
    void SetColCount(std::int32_t Value);
    std::int32_t RowCount() const { return Rows; }
    void SetRowCount(std::int32_t Value);

    // Every column takes this width and every row this height; below 0 is taken as 0.
    std::int32_t DefaultColWidth() const { return ColWidth; }
    void SetDefaultColWidth(std::int32_t Value);
    std::int32_t DefaultRowHeight() const { return RowHeight; }
    void SetDefaultRowHeight(std::int32_t Value);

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
    std::optional<TGridCoord> CellAt(QPoint ClientPoint) const;

    // One step of the current cell towards the edge beyond which the held pointer is. The
    // edge timer calls it; public so that the stepping can be driven without waiting.
    void StepTowardsPointer();

    // Picks the cell as a left click on it does: takes the focus, makes the cell current and
    // raises OnClick. A cell outside the grid picks nothing.
    void PickCell(std::int32_t ACol, std::int32_t ARow);

    TDrawCellEvent OnDrawCell;
    TNotifyEvent OnClick;
    // Read for the accessible name of each cell; may be left empty.
    TCellTextEvent OnCellText;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;

private:
    // The pixels the cells and the line after each of them take, from the client origin.
    std::int32_t CellsWidth() const;
    std::int32_t CellsHeight() const;
    // The part of the client area where cells show.
    std::int32_t ShownWidth() const;
    std::int32_t ShownHeight() const;
    QPoint ToClient(QPointF WidgetPoint) const;
    // Dirty is in client coordinates, and the painter's origin is the client origin.
    void PaintClient(QPainter& Painter, const QRegion& Dirty);

    void Pick(TGridCoord Cell);
    // Every move of the current cell goes through here, so that a screen reader follows it.
    void SetCurrent(TGridCoord Cell);
    // Accessibility notifications: focus on the current cell, a new table after a change of
    // size, and a new name for a painted cell whose text changed since it was last painted
    // (PaintedText must already hold every cell).
    void NotifyCurrentCell();
    void NotifyCellsReset();
    void NotifyPaintedCell(std::int32_t ACol, std::int32_t ARow);
    void RaiseClick();
    void FollowPointer(QPoint ClientPoint);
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
    // Each cell's text as it was last painted, in reading order; empty until first painted.
    std::vector<std::optional<QString>> PaintedText;
};

// Gives the grid the smallest outer size at which every column and row shows whole, then asks
// for a repaint. Position, counts and cell sizes stay.
void FitGridToCells(TDrawGrid& Grid);
