#include "FakeView.h"

#include "GridGeometry.h"

#include <gtest/gtest.h>

void TFakeView::FitGridToCells() {
    // Fitted as the real grid fits.
    GridWidth = GridFittedExtent(ColCount, ColWidth, BoardGridLineWidth, BoardGridBorderWidth);
    GridHeight = GridFittedExtent(RowCount, RowHeight, BoardGridLineWidth, BoardGridBorderWidth);
    PaintPending = true;
}

void TFakeView::ClearListBox1() {
    ListBox.clear();
    Selected = -1;
}

void TFakeView::SelectListBox1Line(std::int32_t index) {
    ASSERT_GE(index, 0);
    ASSERT_LT(index, ListBox1Count());
    Selected = index;
}

void TFakeView::ShowMessage(const std::string& text) {
    Messages.push_back(text);
    // The window is painted while the box is open.
    Paint();
    if (OnMessage) {
        OnMessage();
    }
}

void TFakeView::ProcessMessages() {
    ++ProcessCalls;
    Paint();
    if (OnProcessMessages) {
        OnProcessMessages(ProcessCalls);
    }
    Paint();
}

void TFakeView::Paint() {
    if (!PaintPending || Game == nullptr) {
        return;
    }
    PaintPending = false;
    ++Paints;
    const TBoard* board = Game->CurrentBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(ColCount, board->Size);
    ASSERT_EQ(RowCount, board->Size);
    Painted.assign(static_cast<std::size_t>(RowCount), std::string());
    for (std::int32_t row = 0; row < RowCount; ++row) {
        for (std::int32_t col = 0; col < ColCount; ++col) {
            Painted[static_cast<std::size_t>(row)] += board->TokenColor(col, row);
        }
    }
}

void TFakeView::Click(TGame& game, std::int32_t col, std::int32_t row) {
    ASSERT_GE(col, 0);
    ASSERT_LT(col, ColCount);
    ASSERT_GE(row, 0);
    ASSERT_LT(row, RowCount);
    Col = col;
    Row = row;
    game.DrawGrid1Click(nullptr);
}
