// The fake window: its state, its call log and its painting from the board in play.
#include "FakeView.h"

#include "GridGeometry.h"

#include <gtest/gtest.h>

std::string Call(const std::string& op) {
    return op + "()";
}
std::string Call(const std::string& op, const std::string& argument) {
    return op + "(" + argument + ")";
}
std::string Call(const std::string& op, const char* argument) {
    return Call(op, std::string(argument));
}
std::string Call(const std::string& op, std::int32_t argument) {
    return Call(op, std::to_string(argument));
}
std::string Call(const std::string& op, bool argument) {
    return Call(op, std::string(argument ? "true" : "false"));
}
std::string Call(const std::string& op, TCursor cursor) {
    switch (cursor) {
    case TCursor::crDefault:
        return Call(op, "crDefault");
    case TCursor::crHourGlass:
        return Call(op, "crHourGlass");
    }
    return Call(op, static_cast<std::int32_t>(cursor));
}

std::int32_t TFakeView::SizeEditValue() {
    Log.push_back(Call("SizeEditValue"));
    return SizeValue;
}
std::int32_t TFakeView::NbrMovesEditValue() {
    Log.push_back(Call("NbrMovesEditValue"));
    return NbrMovesValue;
}
void TFakeView::SetSizeEditValue(std::int32_t value) {
    Log.push_back(Call("SetSizeEditValue", value));
    if (value != SizeValue) {
        SizeValue = value;
        if (OnSizeEditChange) {
            OnSizeEditChange();
        }
    }
}
void TFakeView::SetNbrMovesEditValue(std::int32_t value) {
    Log.push_back(Call("SetNbrMovesEditValue", value));
    NbrMovesValue = value;
}

std::int32_t TFakeView::DrawGrid1Width() {
    Log.push_back(Call("DrawGrid1Width"));
    return GridWidth;
}
std::int32_t TFakeView::DrawGrid1Height() {
    Log.push_back(Call("DrawGrid1Height"));
    return GridHeight;
}
void TFakeView::SetDrawGrid1ColCount(std::int32_t count) {
    Log.push_back(Call("SetDrawGrid1ColCount", count));
    ColCount = count < 1 ? 1 : count;
}
void TFakeView::SetDrawGrid1RowCount(std::int32_t count) {
    Log.push_back(Call("SetDrawGrid1RowCount", count));
    RowCount = count < 1 ? 1 : count;
}
std::int32_t TFakeView::DrawGrid1ColCount() {
    Log.push_back(Call("DrawGrid1ColCount"));
    return ColCount;
}
std::int32_t TFakeView::DrawGrid1RowCount() {
    Log.push_back(Call("DrawGrid1RowCount"));
    return RowCount;
}
void TFakeView::SetDrawGrid1DefaultColWidth(std::int32_t width) {
    Log.push_back(Call("SetDrawGrid1DefaultColWidth", width));
    ColWidth = width;
}
void TFakeView::SetDrawGrid1DefaultRowHeight(std::int32_t height) {
    Log.push_back(Call("SetDrawGrid1DefaultRowHeight", height));
    RowHeight = height;
}
void TFakeView::FitGridToCells() {
    Log.push_back(Call("FitGridToCells"));
    // Fitted as the real grid fits.
    GridWidth = GridFittedExtent(ColCount, ColWidth, BoardGridLineWidth, BoardGridBorderWidth);
    GridHeight = GridFittedExtent(RowCount, RowHeight, BoardGridLineWidth, BoardGridBorderWidth);
    PaintPending = true;
}
std::int32_t TFakeView::DrawGrid1Col() {
    Log.push_back(Call("DrawGrid1Col"));
    return Col;
}
std::int32_t TFakeView::DrawGrid1Row() {
    Log.push_back(Call("DrawGrid1Row"));
    return Row;
}
void TFakeView::RepaintDrawGrid1() {
    Log.push_back(Call("RepaintDrawGrid1"));
    PaintPending = true;
}

void TFakeView::SetInstructionCaption(const std::string& text) {
    Log.push_back(Call("SetInstructionCaption", text));
    Instruction = text;
}
void TFakeView::SetModeBtnCaption(const std::string& text) {
    Log.push_back(Call("SetModeBtnCaption", text));
    ModeBtn = text;
}
void TFakeView::SetMovesLblVisible(bool visible) {
    Log.push_back(Call("SetMovesLblVisible", visible));
    MovesVisible = visible;
}
void TFakeView::SetMovesLblCaption(const std::string& text) {
    Log.push_back(Call("SetMovesLblCaption", text));
    MovesLbl = text;
}

void TFakeView::ClearListBox1() {
    Log.push_back(Call("ClearListBox1"));
    ListBox.clear();
    Selected = -1;
}
void TFakeView::AddListBox1Line(const std::string& line) {
    Log.push_back(Call("AddListBox1Line", line));
    ListBox.push_back(line);
}
std::int32_t TFakeView::ListBox1Count() {
    Log.push_back(Call("ListBox1Count"));
    return static_cast<std::int32_t>(ListBox.size());
}
void TFakeView::SelectListBox1Line(std::int32_t index) {
    Log.push_back(Call("SelectListBox1Line", index));
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<std::int32_t>(ListBox.size()));
    Selected = index;
}

void TFakeView::ShowMessage(const std::string& text) {
    Log.push_back(Call("ShowMessage", text));
    Messages.push_back(text);
    // The window is painted while the box is open.
    Paint();
    if (OnMessage) {
        OnMessage();
    }
}
void TFakeView::SetScreenCursor(TCursor cursor) {
    Log.push_back(Call("SetScreenCursor", cursor));
    Cursor = cursor;
}
void TFakeView::ProcessMessages() {
    Log.push_back(Call("ProcessMessages"));
    ++ProcessCalls;
    Paint();
    if (OnProcessMessages) {
        OnProcessMessages(ProcessCalls);
    }
    Paint();
}
void TFakeView::Sleep(std::int32_t milliseconds) {
    Log.push_back(Call("Sleep", milliseconds));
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
