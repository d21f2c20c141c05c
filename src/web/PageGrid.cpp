// The board grid on the page: its queued events into the grid model, its painting and its
// notices out.
#include "PageGrid.h"

#include "PageCalls.h"
#include "PageEvents.h"
#include "PhoneLayout.h"
#include "WindowTexts.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace {

constexpr std::int32_t GridEdgeTimer = static_cast<std::int32_t>(TPageTimer::GridEdge);

TMouseButton ButtonOf(std::int32_t button) {
    // The page's numbers: 0 the main button, 1 the middle one, 2 the secondary one.
    switch (button) {
    case 0:
        return TMouseButton::Left;
    case 1:
        return TMouseButton::Middle;
    case 2:
        return TMouseButton::Right;
    default:
        return TMouseButton::Other;
    }
}

TGridKey GridKeyOf(std::int32_t key) {
    switch (static_cast<TPageKey>(key)) {
    case TPageKey::Left:
        return TGridKey::Left;
    case TPageKey::Right:
        return TGridKey::Right;
    case TPageKey::Up:
        return TGridKey::Up;
    case TPageKey::Down:
        return TGridKey::Down;
    case TPageKey::Home:
        return TGridKey::Home;
    case TPageKey::End:
        return TGridKey::End;
    case TPageKey::PageUp:
        return TGridKey::PageUp;
    case TPageKey::PageDown:
        return TGridKey::PageDown;
    }
    return TGridKey::Other;
}

} // namespace

TPageGrid::TPageGrid() {
    Rules.OnTakeFocus = [] { PageFocus(static_cast<int>(TControlId::DrawGrid1)); };
    Rules.OnEdgeTimer = [](std::int32_t intervalMs) { PageTimer(GridEdgeTimer, intervalMs, 0); };
    Rules.OnNotice = [this](const TGridNotice& notice) {
        const std::int32_t cols = std::max(Rules.ColCount(), std::int32_t{1});
        const std::int32_t col = notice.Index % cols;
        const std::int32_t row = notice.Index / cols;
        switch (notice.Kind) {
        case TGridNotice::TKind::Focus:
            if (!CellsStale) {
                PageCellCurrent(col, row);
            }
            break;
        case TGridNotice::TKind::NameChanged:
            if (!CellsStale) {
                PageCellName(col, row, CellName(col, row).c_str());
            }
            break;
        case TGridNotice::TKind::Reset:
            CellsStale = true;
            break;
        }
    };
}

void TPageGrid::Place(const TControlLayout& row) {
    Rules.SetClientSize(row.Width - 2 * TGridModel::BorderWidth,
                        row.Height - 2 * TGridModel::BorderWidth);
}

void TPageGrid::Handle(const std::int32_t* event) {
    const TGridPoint point{event[1], event[2]};
    switch (static_cast<TPageEvent>(event[0])) {
    case TPageEvent::GridPress:
        if (event[4] != 0) {
            Rules.DoubleClick(point, ButtonOf(event[3]));
        } else {
            Rules.Press(point, ButtonOf(event[3]));
        }
        break;
    case TPageEvent::GridMove:
        Rules.Move(point);
        break;
    case TPageEvent::GridRelease:
        Rules.Release(point, ButtonOf(event[3]));
        break;
    case TPageEvent::GridKey:
        Rules.Key(GridKeyOf(event[1]), TGridKeyModifiers{event[2] != 0, false});
        break;
    case TPageEvent::Wheel:
        Rules.Wheel(event[1]);
        break;
    case TPageEvent::GridFocus:
        Rules.SetFocused(event[1] != 0);
        break;
    case TPageEvent::TimerTick:
        // The grid's only timer: the edge timer.
        Rules.Tick();
        break;
    case TPageEvent::Rescaled:
        Dirty = true;
        break;
    default:
        break;
    }
}

void TPageGrid::Paint() {
    if (CellsStale) {
        CellsStale = false;
        const std::int32_t cols = Rules.ColCount();
        const std::int32_t rows = Rules.RowCount();
        PageCells(cols, rows, Rules.DefaultColWidth(), Rules.DefaultRowHeight(),
                  TGridModel::GridLineWidth);
        for (std::int32_t row = 0; row < rows; ++row) {
            for (std::int32_t col = 0; col < cols; ++col) {
                PageCellName(col, row, CellName(col, row).c_str());
            }
        }
        PageCellCurrent(Rules.Col(), Rules.Row());
    }
    if (Dirty) {
        Dirty = false;
        Rules.Paint(Canvas, TCellRect{0, 0, Rules.ClientWidth(), Rules.ClientHeight()});
    }
}

void TPageGrid::SetColCount(std::int32_t value) {
    Rules.SetColCount(value);
    Dirty = true;
}

void TPageGrid::SetRowCount(std::int32_t value) {
    Rules.SetRowCount(value);
    Dirty = true;
}

void TPageGrid::SetDefaultColWidth(std::int32_t value) {
    Rules.SetDefaultColWidth(value);
    Dirty = true;
    CellsStale = true;
}

void TPageGrid::SetDefaultRowHeight(std::int32_t value) {
    Rules.SetDefaultRowHeight(value);
    Dirty = true;
    CellsStale = true;
}

void TPageGrid::FitToCells() {
    Rules.SetClientSize(Rules.FittedClientWidth(), Rules.FittedClientHeight());
    PageGridSize(Width(), Height(), TGridModel::BorderWidth);
    Invalidate();
}

void TPageGrid::Invalidate() {
    // The game asks for a repaint after every change of the board; the grid then also tells a
    // screen reader of the tokens that turned.
    Dirty = true;
    Rules.NotifyChangedCells();
}

std::string TPageGrid::CellName(std::int32_t col, std::int32_t row) const {
    const std::string text = Rules.OnCellText ? Rules.OnCellText(col, row) : std::string();
    return WindowTexts::GridCellName(col, row, text);
}

EMSCRIPTEN_KEEPALIVE int PageCellSide(int boardSide, int n) {
    return PhoneLayout::CellSide(boardSide, n);
}
