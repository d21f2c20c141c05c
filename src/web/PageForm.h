// The main window on the page: the controls at their layout places, realising the game's view.
#pragma once

#include "Game.h"
#include "GameView.h"
#include "PageButtons.h"
#include "PageGrid.h"
#include "PageList.h"
#include "PageSpinBox.h"
#include "PageText.h"

#include <cstdint>
#include <string>

// The main window on the page. The page's script only queues input; this object takes each
// event from the queue, hands it to its control, and runs the handler it raises to its end, one
// at a time, from the one loop in Run(). Handling pending messages drains the queue and lets the
// page paint once; Sleep and the message box suspend the whole stack (Asyncify), with input
// queuing meanwhile.
class TPageForm : public TGameView {
public:
    TPageForm();
    TPageForm(const TPageForm&) = delete;
    TPageForm& operator=(const TPageForm&) = delete;

    // Places the controls and runs the game's creation; it never suspends.
    void Create();
    // The event loop, for the page's whole life.
    [[noreturn]] void Run();

    // Draws one cell of the board in play, as the desktop does.
    void DrawGrid1DrawCell(std::int32_t ACol, std::int32_t ARow, const TCellRect& Rect,
                           TCanvas& canvas);

    // TGameView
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

private:
    using THandler = TPageButtons::TCommand;

    void PlaceControls();
    void BindEvents();
    // Handles every queued event, each to its end.
    void HandleQueued();
    // Opens the board of the code the event last taken holds, from the address or pasted.
    void OpenCode(bool fromAddress);
    // Brings back the game this tab kept, if it kept a good one.
    void RestoreKeptGame();
    // Keeps the game for this tab and tells the script what undo, redo and copy act on, when
    // a handler may have changed it since.
    void KeepGame();
    // Hands the event to its control; for a button, answers the command to run instead.
    THandler Dispatch(const std::int32_t* event);
    // The spin box a control number names, if it names one.
    TPageSpinBox* SpinOf(std::int32_t control);
    void Run(THandler handler);
    // 'W' or 'B' for a token of the board in play, 0 for a cell that holds none.
    char TokenAt(std::int32_t col, std::int32_t row) const;

    // The controls that the game reads or changes, named as the desktop's.
    TPageGrid DrawGrid1;
    TPageSpinBox SizeEdit;
    TPageSpinBox NbrMovesEdit;
    TPageList ListBox1;
    TPageText Instruction{TControlId::Instruction};
    TPageText MovesLbl{TControlId::MovesLbl};
    TPageText ModeBtn{TControlId::ModeBtn};
    TGame Game;
    // The game may have changed since it was last kept: a handler ran, or its creation.
    bool GameChanged = true;
    // The caption of the message box: the application's title, from the module's file name.
    std::string Title;
};
