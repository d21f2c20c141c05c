// A window stand-in for the game's tests: it keeps what the game shows and one ordered log
// of every call the game makes on the window.
#pragma once

#include "Game.h"
#include "GameView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One entry of the call log: the operation's name and its argument, if it has one, written
// like the call, "SetScreenCursor(crHourGlass)", so that a mismatch prints readably.
std::string Call(const std::string& op);
std::string Call(const std::string& op, const std::string& argument);
std::string Call(const std::string& op, const char* argument);
std::string Call(const std::string& op, std::int32_t argument);
std::string Call(const std::string& op, bool argument);
std::string Call(const std::string& op, TCursor cursor);

using TCallLog = std::vector<std::string>;

// Repaint requests only mark the grid; ProcessMessages paints it by reading every cell of the
// board in play, as the real grid does, and then runs the scripted action, if any, as if input
// had arrived. Whatever the scripted actions make the game do lands in the log in its place.
class TFakeView : public TGameView {
public:
    std::int32_t SizeEditValue() override;
    std::int32_t NbrMovesEditValue() override;
    void SetSizeEditValue(std::int32_t value) override;
    void SetNbrMovesEditValue(std::int32_t value) override;

    std::int32_t DrawGrid1Width() override;
    std::int32_t DrawGrid1Height() override;
    void SetDrawGrid1ColCount(std::int32_t count) override;
    void SetDrawGrid1RowCount(std::int32_t count) override;
    std::int32_t DrawGrid1ColCount() override;
    std::int32_t DrawGrid1RowCount() override;
    void SetDrawGrid1DefaultColWidth(std::int32_t width) override;
    void SetDrawGrid1DefaultRowHeight(std::int32_t height) override;
    void FitGridToCells() override;
    std::int32_t DrawGrid1Col() override;
    std::int32_t DrawGrid1Row() override;
    void RepaintDrawGrid1() override;

    void SetInstructionCaption(const std::string& text) override;
    void SetModeBtnCaption(const std::string& text) override;
    void SetMovesLblVisible(bool visible) override;
    void SetMovesLblCaption(const std::string& text) override;

    void ClearListBox1() override;
    void AddListBox1Line(const std::string& line) override;
    std::int32_t ListBox1Count() override;
    void SelectListBox1Line(std::int32_t index) override;

    void ShowMessage(const std::string& text) override;
    void SetScreenCursor(TCursor cursor) override;
    void ProcessMessages() override;
    void Sleep(std::int32_t milliseconds) override;

    // Paints the grid from the board in play, as the event loop would after a handler.
    void Paint();
    // Picks a cell and raises the grid's click.
    void Click(TGame& game, std::int32_t col, std::int32_t row);

    const TGame* Game = nullptr;

    // Every call of the game on this view, in order.
    TCallLog Log;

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

    std::string Instruction;
    std::string ModeBtn;
    bool MovesVisible = false;
    std::string MovesLbl;

    std::vector<std::string> ListBox;
    std::int32_t Selected = -1;

    std::vector<std::string> Messages;
    std::function<void()> OnMessage; // runs while the message box is open
    TCursor Cursor = TCursor::crDefault;

    int ProcessCalls = 0;
    // Runs inside ProcessMessages with the number of the call, counted from 1.
    std::function<void(int)> OnProcessMessages;
    // Runs when the game writes a new value into the size box, as the box's change does.
    std::function<void()> OnSizeEditChange;
};
