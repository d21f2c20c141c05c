// The abstract window the game runs against: one operation per control property or toolkit call.
#pragma once

#include <cstdint>
#include <string>

// The screen cursors the game asks for.
enum class TCursor : std::int32_t {
    crDefault = 0,
    crHourGlass = -11,
};

// Everything the game needs of its window, one operation per control property or toolkit
// call. The main window realises it on its controls; tests realise it with a fake.
class TGameView {
public:
    virtual ~TGameView() = default;

    // Spin boxes. Reading never applies the bounds; text that is no whole number reads
    // as the box's minimum.
    virtual std::int32_t SizeEditValue() = 0;
    virtual std::int32_t NbrMovesEditValue() = 0;
    // Writes the box as the program does, which raises its change when the text changes.
    virtual void SetSizeEditValue(std::int32_t value) = 0;
    virtual void SetNbrMovesEditValue(std::int32_t value) = 0;

    // The grid.
    virtual std::int32_t DrawGrid1Width() = 0;
    virtual std::int32_t DrawGrid1Height() = 0;
    virtual void SetDrawGrid1ColCount(std::int32_t count) = 0;
    virtual void SetDrawGrid1RowCount(std::int32_t count) = 0;
    virtual std::int32_t DrawGrid1ColCount() = 0;
    virtual std::int32_t DrawGrid1RowCount() = 0;
    virtual void SetDrawGrid1DefaultColWidth(std::int32_t width) = 0;
    virtual void SetDrawGrid1DefaultRowHeight(std::int32_t height) = 0;
    // Resizes the grid to show exactly its columns and rows, and asks for a repaint.
    virtual void FitGridToCells() = 0;
    virtual std::int32_t DrawGrid1Col() = 0;
    virtual std::int32_t DrawGrid1Row() = 0;
    // Marks the grid for painting; it paints when messages are next handled.
    virtual void RepaintDrawGrid1() = 0;

    // Labels and the mode button.
    virtual void SetInstructionCaption(const std::string& text) = 0;
    virtual void SetModeBtnCaption(const std::string& text) = 0;
    virtual void SetMovesLblVisible(bool visible) = 0;
    virtual void SetMovesLblCaption(const std::string& text) = 0;

    // The move list box.
    virtual void ClearListBox1() = 0;
    virtual void AddListBox1Line(const std::string& line) = 0;
    virtual std::int32_t ListBox1Count() = 0;
    virtual void SelectListBox1Line(std::int32_t index) = 0;

    // A modal message box with one OK button; returns once the player has closed it.
    virtual void ShowMessage(const std::string& text) = 0;
    // The cursor shown over every window of the program.
    virtual void SetScreenCursor(TCursor cursor) = 0;
    // Handles every message already waiting, running the handlers they raise; never waits.
    virtual void ProcessMessages() = 0;
    // Suspends the window's thread; nothing is handled or painted meanwhile.
    virtual void Sleep(std::int32_t milliseconds) = 0;
};
