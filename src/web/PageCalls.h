// The page's script as the C++ view calls it: the event queue and the DOM and canvas calls.
#pragma once

#include <cstdint>

extern "C" {
// Suspends the one loop until an event is queued; input queues meanwhile.
void PageWait();
// Takes the oldest queued event into event[0..4] (type, then its numbers); 0 when none is.
int PageNext(std::int32_t* event);
// The text of the event last taken, into buf of cap bytes; returns its length.
int PageEventText(char* buf, int cap);
// The module's file name, into buf of cap bytes.
int PageModuleName(char* buf, int cap);

// Binds the window of the page's markup, which the page's build wrote from the layout table:
// the message box and the listeners of the whole window.
void PageWindow();
// Binds a control of that markup by its layout name and hooks its listeners by its kind (tab
// order -1 for a control that takes no focus). Called in tab order.
void PageBind(int control, int kind, const char* name, int tabOrder);
// A control's text; carriage returns break lines.
void PageSetText(int control, const char* text);
void PageSetVisible(int control, int visible);

// The catalogue the page fetched for the player's language, into buf of cap bytes when it
// fits; its length, -1 when the page fetched none (English, or the fetch failed).
int PageCatalogue(char* buf, int cap);

void PageListClear();
void PageListAdd(const char* line);
void PageListSelect(int index);

// The grid's outer size, border included; its canvas is the client area.
void PageGridSize(int width, int height, int border);
void PageFill(int x, int y, int width, int height, std::int32_t rgb);
void PageDisc(int x, int y, int width, int height, std::int32_t rgb, std::int32_t penRgb,
              int penWidth);
// A table of cols x rows named cells over the grid, for a screen reader.
void PageCells(int cols, int rows, int cellWidth, int cellHeight, int line);
void PageCellName(int col, int row, const char* name);
void PageCellCurrent(int col, int row);

// A spin box's editor: the text the box wrote itself; typed text put in at the selection;
// the text read back into buf of cap bytes (its length); the whole text selected; the value,
// minimum and maximum for a screen reader.
void PageSpinWrite(int control, const char* text);
void PageSpinInsert(int control, const char* text);
int PageSpinText(int control, char* buf, int cap);
// How many texts the box has written to its editor so far.
int PageSpinWrites(int control);
void PageSpinSelectAll(int control);
void PageSpinValue(int control, std::int32_t value, std::int32_t minValue, std::int32_t maxValue);
void PageBeep();

// Starts a timer ticking every ms milliseconds, or once after ms when once is set; stops it
// when ms is 0.
void PageTimer(int timer, int ms, int once);
void PageCursor(int wait);
// Gives a control the keyboard focus.
void PageFocus(int control);
void PageMessage(const char* caption, const char* text);

// The context menu's entries, in their order: undo, redo, copy the board, open a board.
void PageMenu();
// What the keys and the menu act on: whether undo and redo can, and the code of the board
// shown, which a copy puts after the page's address.
void PageGameState(int canUndo, int canRedo, const char* code);
// The board of the page's address is open: the address drops its code, so that a reload keeps
// the game played since.
void PageDropAddressCode();
// The game kept for this tab (sessionStorage), and its text read back into buf of cap bytes,
// cut off when longer; answers the bytes read, -1 when nothing is kept or storage is refused.
void PageKeep(const char* text);
int PageKept(char* buf, int cap);

// Called by the script: the side in CSS pixels of each of n x n cells on a board of the given
// outer side, by the rule of the phone's layout.
int PageCellSide(int boardSide, int n);
}
