// The board grid's rules without a toolkit: its cells, current cell, picking, and what a screen
// reader must be told. Each front end feeds it plain events and paints what it says.
#pragma once

#include "Canvas.h"
#include "GridGeometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class TMouseButton : std::int32_t { Left, Right, Middle, Other };

// The keys the grid knows; a front end maps its own key codes onto these and everything else
// onto Other.
enum class TGridKey : std::int32_t { Left, Right, Up, Down, Home, End, PageUp, PageDown, Other };

// Modifiers held with a key. Alt and Meta combinations belong to the desktop, not to the grid.
struct TGridKeyModifiers {
    bool Ctrl = false;
    bool AltOrMeta = false;
};

// One notice for a screen reader. Index is the cell's in reading order (Row * ColCount + Col).
struct TGridNotice {
    enum class TKind : std::int32_t {
        // The current cell has the focus.
        Focus,
        // The cell's text changed since a screen reader was last told it.
        NameChanged,
        // The table has a new size: read it afresh.
        Reset,
    };
    TKind Kind = TKind::Focus;
    std::int32_t Index = 0;

    friend bool operator==(const TGridNotice&, const TGridNotice&) = default;
};

// A grid of equal cells that its owner draws. It knows nothing of what the cells hold: it lays
// them out, turns the pointer, the keys and the wheel into a current cell and raises OnClick
// whenever the player picks one. It never scrolls: cells beyond the client area do not show.
class TGridModel {
public:
    using TNotifyEvent = std::function<void()>;
    using TDrawCellEvent = std::function<void(std::int32_t ACol, std::int32_t ARow,
                                              const TCellRect& Rect, TCanvas& canvas)>;
    using TCellTextEvent = std::function<std::string(std::int32_t ACol, std::int32_t ARow)>;
    using TNoticeEvent = std::function<void(const TGridNotice& notice)>;
    using TTimerEvent = std::function<void(std::int32_t intervalMs)>;

    // Bounds that keep every pixel coordinate of the grid, and its fitted size, well inside
    // 32 bits.
    static constexpr std::int32_t MaxCount = GridMaxCount;
    static constexpr std::int32_t MaxCellSide = GridMaxCellSide;
    static constexpr std::int32_t GridLineWidth = BoardGridLineWidth;
    static constexpr std::int32_t BorderWidth = BoardGridBorderWidth;
    static constexpr TRgb Color = clGreen;
    static constexpr TRgb LineColor = clSilver;
    // While the left button is held beyond an edge, the current cell steps this often.
    static constexpr std::int32_t EdgeStepMs = 60;
    // The angle delta of one notch of the wheel.
    static constexpr std::int32_t WheelNotch = 120;

    // A count below 1 is taken as 1 and one above MaxCount as MaxCount. The current cell moves
    // into the last column or row when it would fall outside; no OnClick.
    std::int32_t ColCount() const { return Cols; }
    void SetColCount(std::int32_t value);
    std::int32_t RowCount() const { return Rows; }
    void SetRowCount(std::int32_t value);
    // Every column takes this width and every row this height; below 0 is taken as 0 and above
    // MaxCellSide as MaxCellSide.
    std::int32_t DefaultColWidth() const { return ColWidth; }
    void SetDefaultColWidth(std::int32_t value);
    std::int32_t DefaultRowHeight() const { return RowHeight; }
    void SetDefaultRowHeight(std::int32_t value);

    // The client area inside the border, as the front end has sized it; below 0 is taken as
    // 0, and a quarter of the 32-bit range caps it so that no sum with it overflows.
    void SetClientSize(std::int32_t width, std::int32_t height);
    std::int32_t ClientWidth() const { return ClientW; }
    std::int32_t ClientHeight() const { return ClientH; }
    // The client size that shows every column and row whole: what fitting gives the grid.
    std::int32_t FittedClientWidth() const;
    std::int32_t FittedClientHeight() const;

    // Columns (rows) from the first that fit whole into the client width (height), each with
    // the line after it, where the line after the last one counted may fall outside; at least 1.
    std::int32_t VisibleColCount() const;
    std::int32_t VisibleRowCount() const;

    // The current cell: (0, 0) at creation, moved only by the player's input.
    std::int32_t Col() const { return Current.Col; }
    std::int32_t Row() const { return Current.Row; }

    // The rectangle of a cell, and the cell a client point lies on, if any: the pixels of a
    // line belong to the cell on its left or above it; the border and whatever lies beyond the
    // cells belong to none. CellRect takes an index below 0 as 0 and one above MaxCount as
    // MaxCount.
    TCellRect CellRect(std::int32_t ACol, std::int32_t ARow) const;
    std::optional<TGridCoord> CellAt(TGridPoint clientPoint) const;

    // Paints the part of the client area within `dirty`: the lines first, over the whole area
    // of the cells, leaving the pen so; then OnDrawCell for every cell that `meets` says lies in
    // the area being painted, in reading order; then the grid's colour over whatever of the
    // client area lies beyond the cells. `meets` may be empty: every cell within `dirty` paints.
    void Paint(TCanvas& canvas, const TCellRect& dirty,
               const std::function<bool(const TCellRect&)>& meets = {}) const;

    // The player's input, in client coordinates. Each answers whether the grid took the input;
    // what it does not take, the front end passes on as it would for any control.
    // A left press takes the keyboard focus (OnTakeFocus) also on the border, where it picks
    // nothing; on a cell it then makes the cell current and starts following the pointer.
    bool Press(TGridPoint point, TMouseButton button);
    // The second press of a double click: takes the focus and picks nothing, nor does its
    // release.
    bool DoubleClick(TGridPoint point, TMouseButton button);
    bool Move(TGridPoint point);
    // Makes the cell under the pointer current, if any, and raises OnClick once.
    bool Release(TGridPoint point, TMouseButton button);
    // Arrows, Home, End, Page Up and Page Down, with Ctrl; OnClick only when the cell moved.
    bool Key(TGridKey key, TGridKeyModifiers modifiers);
    // The wheel's angle delta, positive away from the player; one row per notch while the grid
    // has the focus, the rest kept for the next turn.
    bool Wheel(std::int64_t angleDelta);
    // One tick of the edge timer: a step towards the edge beyond which the held pointer is.
    void Tick();
    // Picks a cell as a left click on it does: takes the focus (OnTakeFocus), makes the cell
    // current and raises OnClick. A cell outside the grid picks nothing.
    void PickCell(std::int32_t ACol, std::int32_t ARow);

    // The keyboard focus, as the front end has it.
    bool Focused() const { return HasFocus; }
    void SetFocused(bool focused);
    // Tells a screen reader that the current cell has the focus, while the grid has it.
    void NotifyCurrentCell();
    // Tells a screen reader of every cell whose text changed since it was last told. The first
    // call after a change of size only records. The owner calls it whenever what its cells show
    // may have changed.
    void NotifyChangedCells();

    // Raised whenever the player picks a cell, after it has become the current one.
    TNotifyEvent OnClick;
    // Asks the front end to give the grid the keyboard focus, before the input that takes it
    // moves anything, so that a screen reader hears the grid before its cell. The front end
    // reports the focus back through SetFocused.
    TNotifyEvent OnTakeFocus;
    // Asks the front end to run a timer that calls Tick every so many milliseconds, or to stop
    // it (0). The model sets the pace, so that every front end steps alike.
    TTimerEvent OnEdgeTimer;
    // What a cell shows, in words; may be left empty.
    TCellTextEvent OnCellText;
    // Where the notices for a screen reader go; may be left empty.
    TNoticeEvent OnNotice;
    // Draws one cell; may be left empty.
    TDrawCellEvent OnDrawCell;

private:
    // The pixels the cells and the line after each take, from the client origin, and the part
    // of the client area where cells show.
    std::int32_t CellsWidth() const;
    std::int32_t CellsHeight() const;
    std::int32_t ShownWidth() const;
    std::int32_t ShownHeight() const;
    void TakeFocus();
    void Pick(TGridCoord cell);
    // Every move of the current cell goes through here, so that a screen reader follows it.
    void SetCurrent(TGridCoord cell);
    void FollowPointer(TGridPoint point);
    void StopTracking();
    void RunEdgeTimer(bool run);
    void RaiseClick();
    void Notify(TGridNotice::TKind kind, std::int32_t index);
    void NotifyCellsReset();

    std::int32_t Cols = 5;
    std::int32_t Rows = 5;
    std::int32_t ColWidth = 64;
    std::int32_t RowHeight = 64;
    std::int32_t ClientW = 0;
    std::int32_t ClientH = 0;
    TGridCoord Current;
    bool HasFocus = false;
    // A left press started on a cell and its release is still to come.
    bool Tracking = false;
    TGridPoint LastPointer;
    bool EdgeTimerRunning = false;
    // Angle delta short of a whole notch, from high-resolution wheels.
    std::int32_t WheelRemainder = 0;
    // Each cell's text as a screen reader was last told it, in reading order; empty until the
    // first announcement after a change of size, which only records.
    std::vector<std::optional<std::string>> AnnouncedText;
};
