// The numbers the page's script and the C++ view share: queued input events, keys and timers.
#pragma once

#include <cstdint>

// What the page's listeners queue; the comment gives the event's numbers after its type.
// Controls are numbered as TControlId.
enum class TPageEvent : std::int32_t {
    None = 0,
    ButtonClick = 1,   // control
    GridPress = 2,     // x, y in the grid's client area; button; second press of a double click
    GridMove = 3,      // x, y
    GridRelease = 4,   // x, y, button
    GridKey = 5,       // TPageKey, Ctrl held
    Wheel = 6,         // angle delta, 120 a notch, positive away from the player
    SpinType = 7,      // control; the typed text
    SpinEdited = 8,    // control; the box's whole text after an edit the browser made
    SpinKey = 10,      // control, 1 Up, 2 Down, 3 Enter; a modifier held
    SpinPress = 11,    // control, 1 for the up button
    TimerTick = 13,    // TPageTimer
    SpinFocusIn = 14,  // control, 1 when entered by the keyboard
    SpinFocusOut = 15, // control
    SpinRelease = 16,  // control
    DialogClosed = 17,
    GridFocus = 18, // 1 when the grid took the focus, 0 when it lost it
    Undo = 19,
    Redo = 20,
    OpenCode = 21, // 1 when from the page's address; the text that should hold a board code
    Rescaled = 22, // the device pixel ratio changed: the grid's canvas was cleared
};

// The keys the grid hears, as the page's script numbers them.
enum class TPageKey : std::int32_t {
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
    Home = 5,
    End = 6,
    PageUp = 7,
    PageDown = 8,
};

// The timers whose ticks the page queues.
enum class TPageTimer : std::int32_t {
    GridEdge = 1,
    SizeEditRepeat = 2,
    NbrMovesEditRepeat = 3,
};
