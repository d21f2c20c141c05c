#pragma once

#include "Game.h"
#include "GameView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A window stand-in that records what the game shows. Repaint requests only mark the grid;
// ProcessMessages paints it by reading every cell of the board in play, as the real grid
// does, and then runs the scripted action, if any, as if input had arrived.
class TFakeView : public TGameView {
public:
    std::int32_t SizeEditValue() override { return SizeValue; }
    std::int32_t NbrMovesEditValue() override { return NbrMovesValue; }
    void SetNbrMovesEditValue(std::int32_t value) override { NbrMovesValue = value; }

    std::int32_t DrawGrid1Width() override { return GridWidth; }
    std::int32_t DrawGrid1Height() override { return GridHeight; }
    void SetDrawGrid1ColCount(std::int32_t count) override { ColCount = count < 1 ? 1 : count; }
    void SetDrawGrid1RowCount(std::int32_t count) override { RowCount = count < 1 ? 1 : count; }
    std::int32_t DrawGrid1ColCount() override { return ColCount; }
    std::int32_t DrawGrid1RowCount() override { return RowCount; }
    void SetDrawGrid1DefaultColWidth(std::int32_t width) override { ColWidth = width; }
    void SetDrawGrid1DefaultRowHeight(std::int32_t height) override { RowHeight = height; }
    void FitGridToCells() override;
    std::int32_t DrawGrid1Col() override { return Col; }
    std::int32_t DrawGrid1Row() override { return Row; }
    void RepaintDrawGrid1() override { PaintPending = true; }

    void SetInstructionCaption(const std::string& text) override { Instruction = text; }
    void SetModeBtnCaption(const std::string& text) override { ModeBtn = text; }
    void SetMovesLblVisible(bool visible) override { MovesVisible = visible; }
    void SetMovesLblCaption(const std::string& text) override { MovesLbl = text; }

    void ClearListBox1() override;
    void AddListBox1Line(const std::string& line) override { ListBox.push_back(line); }
    std::int32_t ListBox1Count() override { return static_cast<std::int32_t>(ListBox.size()); }
    void SelectListBox1Line(std::int32_t index) override;

    void ShowMessage(const std::string& text) override;
    void SetScreenCursor(TCursor cursor) override {
        Cursor = cursor;
        CursorLog.push_back(cursor);
    }
    void ProcessMessages() override;
    void Sleep(std::int32_t milliseconds) override { Sleeps.push_back(milliseconds); }

    // Paints the grid from the board in play, as the event loop would after a handler.
    void Paint();
    // Picks a cell and raises the grid's click.
    void Click(TGame& game, std::int32_t col, std::int32_t row);

    const TGame* Game = nullptr;

    std::int32_t SizeValue = 4;
    std::int32_t NbrMovesValue = 4;
    std::int32_t GridWidth = 265;
    std::int32_t GridHeight = 265;
    std::int32_t ColCount = 5;
    std::int32_t RowCount = 5;
    std::int32_t ColWidth = 64;
    std::int32_t RowHeight = 64;
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    bool PaintPending = false;
    int Paints = 0;
    std::vector<std::string> Painted; // the rows of 'W'/'B' of the last paint

    std::string Instruction = "Click token to flip";
    std::string ModeBtn = "Make a custom board";
    bool MovesVisible = false;
    std::string MovesLbl = "Moves: 0";

    std::vector<std::string> ListBox;
    std::int32_t Selected = -1;

    std::vector<std::string> Messages;
    std::function<void()> OnMessage; // runs while the message box is open
    TCursor Cursor = TCursor::crDefault;
    std::vector<TCursor> CursorLog;
    std::vector<std::int32_t> Sleeps;

    int ProcessCalls = 0;
    // Runs inside ProcessMessages with the number of the call, counted from 1.
    std::function<void(int)> OnProcessMessages;
};
