// The board grid on the page: its queued events into the grid model, its painting and its
// notices out.
#pragma once

#include "GridModel.h"
#include "PageCanvas.h"
#include "WindowLayout.h"

#include <cstdint>
#include <string>

// The board grid on the page. Every rule of the grid lives in its TGridModel: this hands it the
// pointer, key, wheel, focus and timer events the page's script queued, runs the edge timer when
// it asks, paints through it onto the grid's canvas, and passes its notices on to the table of
// cells that a screen reader reads.
class TPageGrid {
    // Declared first, so that the events below can refer to it.
    TGridModel Rules;

public:
    TPageGrid();
    TPageGrid(const TPageGrid&) = delete;
    TPageGrid& operator=(const TPageGrid&) = delete;

    // The markup has the grid at its layout size; the game's set-up fits it to its cells.
    void Place(const TControlLayout& row);
    // One queued event of the grid (the event's type, then its numbers): a press, a move, a
    // release, a key, the wheel, the focus, a tick of the edge timer, the canvas cleared.
    void Handle(const std::int32_t* event);
    // Paints what was marked for painting: the grid and its cells' names for a screen reader.
    void Paint();

    // The outer size, border included.
    std::int32_t Width() const { return Rules.ClientWidth() + 2 * TGridModel::BorderWidth; }
    std::int32_t Height() const { return Rules.ClientHeight() + 2 * TGridModel::BorderWidth; }
    // As the model has them; each change marks the grid for painting, and a new cell size
    // makes the table of cells anew.
    std::int32_t ColCount() const { return Rules.ColCount(); }
    void SetColCount(std::int32_t value);
    std::int32_t RowCount() const { return Rules.RowCount(); }
    void SetRowCount(std::int32_t value);
    void SetDefaultColWidth(std::int32_t value);
    void SetDefaultRowHeight(std::int32_t value);
    std::int32_t Col() const { return Rules.Col(); }
    std::int32_t Row() const { return Rules.Row(); }
    // Gives the grid the smallest outer size at which every column and row shows whole, and
    // asks for a repaint.
    void FitToCells();
    // A repaint request: marks the grid for painting and tells a screen reader of every cell
    // whose text changed since it was last told. The owner calls it whenever what its cells
    // show may have changed.
    void Invalidate();
    // Marks the whole grid for painting, as an uncovered window paints anew.
    void Uncover() { Dirty = true; }

    // The model's own events, set here as on any control.
    TGridModel::TDrawCellEvent& OnDrawCell = Rules.OnDrawCell;
    TGridModel::TNotifyEvent& OnClick = Rules.OnClick;
    // Read for the name of each cell for a screen reader; may be left empty.
    TGridModel::TCellTextEvent& OnCellText = Rules.OnCellText;

private:
    std::string CellName(std::int32_t col, std::int32_t row) const;

    TPageCanvas Canvas;
    bool Dirty = true;
    // The grid's table of cells for a screen reader must be made anew before the next paint.
    bool CellsStale = true;
};
