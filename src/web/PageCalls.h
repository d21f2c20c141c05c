// The page's script as the C++ view calls it: the event queue and the DOM and canvas calls.
#pragma once

#include <cstdint>

extern "C" {
// Suspends the one loop until an event is queued; input queues meanwhile.
void obv_wait();
// Takes the oldest queued event into event[0..4] (type, then its numbers); 0 when none is.
int obv_next(std::int32_t* event);
// The text of the event last taken, into buf of cap bytes; returns its length.
int obv_event_text(char* buf, int cap);
// The module's file name, into buf of cap bytes.
int obv_module_name(char* buf, int cap);

// The window's colours, font and client size, and its caption as the page's title.
void obv_window(std::int32_t ground, std::int32_t text, int fontPx, const char* family, int width,
                int height, const char* caption);
// Places a control from its layout row (colours -1 for the page's own; acc may be null; tab
// order -1 for a control that takes no focus) and hooks its listeners by its kind. Called in
// tab order.
void obv_place(int control, int kind, const char* name, int x, int y, int width, int height,
               int fontPx, int bold, std::int32_t ground, std::int32_t text, const char* acc,
               int visible, int tabOrder);
// A control's text; carriage returns break lines.
void obv_set_text(int control, const char* text);
void obv_set_visible(int control, int visible);

void obv_list_clear();
void obv_list_add(const char* line);
void obv_list_select(int index);

// The grid's outer size, border included; its canvas is the client area.
void obv_grid_size(int width, int height, int border);
void obv_fill(int x, int y, int width, int height, std::int32_t rgb);
void obv_disc(int x, int y, int width, int height, std::int32_t rgb, std::int32_t penRgb,
              int penWidth);
// A table of cols x rows named cells over the grid, for a screen reader.
void obv_cells(int cols, int rows, int cellWidth, int cellHeight, int line);
void obv_cell_name(int col, int row, const char* name);
void obv_cell_current(int col, int row);

// A spin box's editor: the text the box wrote itself; typed text put in at the selection;
// the text read back into buf of cap bytes (its length); the whole text selected; the value,
// minimum and maximum for a screen reader.
void obv_spin_write(int control, const char* text);
void obv_spin_insert(int control, const char* text);
int obv_spin_text(int control, char* buf, int cap);
void obv_spin_select_all(int control);
void obv_spin_value(int control, std::int32_t value, std::int32_t minValue, std::int32_t maxValue);
void obv_beep();

// Starts a timer ticking every ms milliseconds, or once after ms when once is set; stops it
// when ms is 0.
void obv_timer(int timer, int ms, int once);
void obv_cursor(int wait);
// Gives a control the keyboard focus.
void obv_focus(int control);
void obv_message(const char* caption, const char* text);
}
