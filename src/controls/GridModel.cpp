// The board grid's rules without a toolkit: its cells, current cell, picking and notices.
#include "GridModel.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

void TGridModel::SetColCount(std::int32_t value) {
    const std::int32_t count = std::clamp(value, std::int32_t{1}, MaxCount);
    if (count != Cols) {
        Cols = count;
        NotifyCellsReset();
    }
    SetCurrent(TGridCoord{std::min(Current.Col, Cols - 1), Current.Row});
}

void TGridModel::SetRowCount(std::int32_t value) {
    const std::int32_t count = std::clamp(value, std::int32_t{1}, MaxCount);
    if (count != Rows) {
        Rows = count;
        NotifyCellsReset();
    }
    SetCurrent(TGridCoord{Current.Col, std::min(Current.Row, Rows - 1)});
}

void TGridModel::SetDefaultColWidth(std::int32_t value) {
    ColWidth = std::clamp(value, std::int32_t{0}, MaxCellSide);
}

void TGridModel::SetDefaultRowHeight(std::int32_t value) {
    RowHeight = std::clamp(value, std::int32_t{0}, MaxCellSide);
}

void TGridModel::SetClientSize(std::int32_t width, std::int32_t height) {
    // Far beyond any screen; it keeps every sum with a client extent inside an int.
    constexpr std::int32_t MaxClient = std::numeric_limits<std::int32_t>::max() / 4;
    ClientW = std::clamp(width, std::int32_t{0}, MaxClient);
    ClientH = std::clamp(height, std::int32_t{0}, MaxClient);
}

std::int32_t TGridModel::FittedClientWidth() const {
    return GridFittedExtent(Cols, ColWidth, GridLineWidth, 0);
}

std::int32_t TGridModel::FittedClientHeight() const {
    return GridFittedExtent(Rows, RowHeight, GridLineWidth, 0);
}

namespace {

// How many of count cells of side pixels, each followed by a line, fit whole into extent
// pixels when the line after the last one may fall outside; at least 1.
std::int32_t FitCount(std::int32_t extent, std::int32_t side, std::int32_t count) {
    const std::int32_t whole =
        GridCellIndexAt(extent + TGridModel::GridLineWidth, side, TGridModel::GridLineWidth);
    return std::clamp(whole, std::int32_t{1}, count);
}

} // namespace

std::int32_t TGridModel::VisibleColCount() const {
    return FitCount(ClientW, ColWidth, Cols);
}

std::int32_t TGridModel::VisibleRowCount() const {
    return FitCount(ClientH, RowHeight, Rows);
}

TCellRect TGridModel::CellRect(std::int32_t ACol, std::int32_t ARow) const {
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

std::optional<TGridCoord> TGridModel::CellAt(TGridPoint clientPoint) const {
    if (clientPoint.X < 0 || clientPoint.Y < 0 || clientPoint.X >= ShownWidth() ||
        clientPoint.Y >= ShownHeight()) {
        return std::nullopt;
    }
    return TGridCoord{GridCellIndexAt(clientPoint.X, ColWidth, GridLineWidth),
                      GridCellIndexAt(clientPoint.Y, RowHeight, GridLineWidth)};
}

std::int32_t TGridModel::CellsWidth() const {
    return GridCellStart(Cols, ColWidth, GridLineWidth);
}

std::int32_t TGridModel::CellsHeight() const {
    return GridCellStart(Rows, RowHeight, GridLineWidth);
}

std::int32_t TGridModel::ShownWidth() const {
    return std::min(ClientW, CellsWidth());
}

std::int32_t TGridModel::ShownHeight() const {
    return std::min(ClientH, CellsHeight());
}

namespace {

// Whether two rectangles share a pixel; an empty one shares none.
bool Meet(const TCellRect& a, const TCellRect& b) {
    return a.Width() > 0 && a.Height() > 0 && a.Left < b.Right && b.Left < a.Right &&
           a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace

void TGridModel::Paint(TCanvas& canvas, const TCellRect& dirty,
                       const std::function<bool(const TCellRect&)>& meets) const {
    // Only the client area paints; the border is the front end's.
    const TCellRect area{std::max(dirty.Left, std::int32_t{0}),
                         std::max(dirty.Top, std::int32_t{0}), std::min(dirty.Right, ClientW),
                         std::min(dirty.Bottom, ClientH)};
    if (area.Width() <= 0 || area.Height() <= 0) {
        return;
    }
    canvas.SetBrushColor(Color);

    // Only the columns and rows that the area reaches; its coordinates are never negative.
    const std::int32_t firstCol = GridCellIndexAt(area.Left, ColWidth, GridLineWidth);
    const std::int32_t lastCol =
        std::min(GridCellIndexAt(area.Right - 1, ColWidth, GridLineWidth), Cols - 1);
    const std::int32_t firstRow = GridCellIndexAt(area.Top, RowHeight, GridLineWidth);
    const std::int32_t lastRow =
        std::min(GridCellIndexAt(area.Bottom - 1, RowHeight, GridLineWidth), Rows - 1);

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
                if (meets ? meets(rect) : Meet(rect, area)) {
                    OnDrawCell(col, row, rect, canvas);
                }
            }
        }
    }

    // Whatever of the client area lies beyond the cells shows the grid's colour.
    canvas.SetBrushColor(Color);
    canvas.FillRect(TCellRect{CellsWidth(), 0, ClientW, ClientH});
    canvas.FillRect(TCellRect{0, CellsHeight(), ClientW, ClientH});
}

bool TGridModel::Press(TGridPoint point, TMouseButton button) {
    if (button != TMouseButton::Left) {
        return false;
    }
    TakeFocus();
    // The border and anything beyond the cells belong to no cell: such a press picks nothing,
    // and a drag from there follows nothing.
    if (!CellAt(point)) {
        return true;
    }
    Tracking = true;
    FollowPointer(point);
    return true;
}

bool TGridModel::DoubleClick(TGridPoint /*point*/, TMouseButton button) {
    if (button != TMouseButton::Left) {
        return false;
    }
    // The first press and release of the double click already picked the cell: this press
    // and its release pick nothing, so the grid does not track them, wherever they land.
    TakeFocus();
    return true;
}

bool TGridModel::Move(TGridPoint point) {
    if (!Tracking) {
        return false;
    }
    FollowPointer(point);
    return true;
}

bool TGridModel::Release(TGridPoint point, TMouseButton button) {
    if (button != TMouseButton::Left || !Tracking) {
        return false;
    }
    StopTracking();
    if (const std::optional<TGridCoord> cell = CellAt(point)) {
        SetCurrent(*cell);
    }
    RaiseClick();
    return true;
}

void TGridModel::FollowPointer(TGridPoint point) {
    LastPointer = point;
    if (const std::optional<TGridCoord> cell = CellAt(point)) {
        SetCurrent(*cell);
        RunEdgeTimer(false);
    } else {
        RunEdgeTimer(true);
    }
}

void TGridModel::Tick() {
    if (!Tracking) {
        RunEdgeTimer(false);
        return;
    }
    const auto towards = [](std::int32_t pointer, std::int32_t shown) {
        return pointer < 0 ? -1 : pointer >= shown ? 1 : 0;
    };
    const TGridCoord next{
        std::clamp(Current.Col + towards(LastPointer.X, ShownWidth()), std::int32_t{0}, Cols - 1),
        std::clamp(Current.Row + towards(LastPointer.Y, ShownHeight()), std::int32_t{0}, Rows - 1)};
    if (next == Current) {
        // At the edge's row or column; a further move of the pointer starts the timer again.
        RunEdgeTimer(false);
        return;
    }
    SetCurrent(next);
}

void TGridModel::StopTracking() {
    Tracking = false;
    RunEdgeTimer(false);
}

void TGridModel::RunEdgeTimer(bool run) {
    // Only changes are told: a running timer keeps its rhythm while the pointer moves on.
    if (run == EdgeTimerRunning) {
        return;
    }
    EdgeTimerRunning = run;
    if (OnEdgeTimer) {
        OnEdgeTimer(run ? EdgeStepMs : 0);
    }
}

bool TGridModel::Key(TGridKey key, TGridKeyModifiers modifiers) {
    if (modifiers.AltOrMeta) {
        return false;
    }
    const bool ctrl = modifiers.Ctrl;
    const std::int32_t lastCol = Cols - 1;
    const std::int32_t lastRow = Rows - 1;
    TGridCoord target = Current;
    switch (key) {
    case TGridKey::Left:
        target.Col = ctrl ? 0 : std::max(Current.Col - 1, std::int32_t{0});
        break;
    case TGridKey::Right:
        target.Col = ctrl ? lastCol : std::min(Current.Col + 1, lastCol);
        break;
    case TGridKey::Up:
    case TGridKey::Down:
        if (ctrl) {
            return false;
        }
        target.Row = key == TGridKey::Up ? std::max(Current.Row - 1, std::int32_t{0})
                                         : std::min(Current.Row + 1, lastRow);
        break;
    case TGridKey::Home:
        target = ctrl ? TGridCoord{0, 0} : TGridCoord{0, Current.Row};
        break;
    case TGridKey::End:
        target = ctrl ? TGridCoord{lastCol, lastRow} : TGridCoord{lastCol, Current.Row};
        break;
    case TGridKey::PageUp:
        target.Row = 0;
        break;
    case TGridKey::PageDown:
        target.Row = lastRow;
        break;
    case TGridKey::Other:
        return false;
    }
    if (target != Current) {
        Pick(target);
    }
    return true;
}

bool TGridModel::Wheel(std::int64_t angleDelta) {
    if (!HasFocus) {
        return false;
    }
    // Widened: no delta a front end reports, nor its sum with the remainder, overflows.
    const std::int64_t total = std::int64_t{WheelRemainder} + angleDelta;
    const std::int64_t notches = total / WheelNotch;
    WheelRemainder = static_cast<std::int32_t>(total % WheelNotch);
    // A notch towards the player has a negative delta and moves one row down.
    const std::int32_t step = notches < 0 ? 1 : -1;
    const std::int64_t count = notches < 0 ? -notches : notches;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int32_t next = Current.Row + step;
        if (next < 0 || next >= Rows) {
            break;
        }
        Pick(TGridCoord{Current.Col, next});
    }
    return true;
}

void TGridModel::PickCell(std::int32_t ACol, std::int32_t ARow) {
    if (ACol < 0 || ARow < 0 || ACol >= Cols || ARow >= Rows) {
        return;
    }
    TakeFocus();
    Pick(TGridCoord{ACol, ARow});
}

void TGridModel::SetFocused(bool focused) {
    HasFocus = focused;
}

void TGridModel::TakeFocus() {
    if (OnTakeFocus) {
        OnTakeFocus();
    }
}

void TGridModel::Pick(TGridCoord cell) {
    SetCurrent(cell);
    RaiseClick();
}

void TGridModel::SetCurrent(TGridCoord cell) {
    if (cell == Current) {
        return;
    }
    Current = cell;
    NotifyCurrentCell();
}

void TGridModel::RaiseClick() {
    if (OnClick) {
        // A copy, so that a handler may replace OnClick while it runs.
        const TNotifyEvent handler = OnClick;
        handler();
    }
}

void TGridModel::NotifyCurrentCell() {
    // A screen reader follows the keyboard focus, and only the grid with the focus has it.
    if (!HasFocus) {
        return;
    }
    Notify(TGridNotice::TKind::Focus, Current.Row * Cols + Current.Col);
}

void TGridModel::NotifyCellsReset() {
    AnnouncedText.clear();
    Notify(TGridNotice::TKind::Reset, 0);
}

void TGridModel::NotifyChangedCells() {
    if (!OnCellText) {
        return;
    }
    // The texts are kept also while no screen reader listens, so that one that starts later
    // hears the very next turn. The first call after a change of size only records: a screen
    // reader reads the new table afresh after its reset.
    AnnouncedText.resize(static_cast<std::size_t>(Cols) * static_cast<std::size_t>(Rows));
    for (std::int32_t row = 0; row < Rows; ++row) {
        for (std::int32_t col = 0; col < Cols; ++col) {
            const std::int32_t index = row * Cols + col;
            std::optional<std::string>& announced = AnnouncedText[static_cast<std::size_t>(index)];
            std::string text = OnCellText(col, row);
            if (announced == text) {
                continue;
            }
            const bool changed = announced.has_value();
            announced = std::move(text);
            if (changed) {
                Notify(TGridNotice::TKind::NameChanged, index);
            }
        }
    }
}

void TGridModel::Notify(TGridNotice::TKind kind, std::int32_t index) {
    if (OnNotice) {
        OnNotice(TGridNotice{kind, index});
    }
}
