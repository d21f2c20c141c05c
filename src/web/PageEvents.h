// The numbers the page's script and the C++ view share: queued input events, keys and timers.
// The script names them (Event.OpenCode, Key.Left); its build folds each name into its number
// from the tables at the end, which LayoutJson prints.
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

// The keys a spin box's editor hears.
enum class TPageSpinKey : std::int32_t {
    Up = 1,
    Down = 2,
    Enter = 3,
};

// The timers whose ticks the page queues.
enum class TPageTimer : std::int32_t {
    GridEdge = 1,
    SizeEditRepeat = 2,
    NbrMovesEditRepeat = 3,
};

// The names the script gives these numbers, each group an object of the script.
struct TPageNumber {
    const char* Name;
    std::int32_t Value;
};

template <typename TEnum> constexpr TPageNumber Named(const char* name, TEnum value) {
    return {name, static_cast<std::int32_t>(value)};
}

namespace PageNumbers {
// clang-format off
inline constexpr TPageNumber Events[] = {
    Named("ButtonClick", TPageEvent::ButtonClick), Named("GridPress", TPageEvent::GridPress),
    Named("GridMove", TPageEvent::GridMove), Named("GridRelease", TPageEvent::GridRelease),
    Named("GridKey", TPageEvent::GridKey), Named("Wheel", TPageEvent::Wheel),
    Named("SpinType", TPageEvent::SpinType), Named("SpinEdited", TPageEvent::SpinEdited),
    Named("SpinKey", TPageEvent::SpinKey), Named("SpinPress", TPageEvent::SpinPress),
    Named("TimerTick", TPageEvent::TimerTick), Named("SpinFocusIn", TPageEvent::SpinFocusIn),
    Named("SpinFocusOut", TPageEvent::SpinFocusOut), Named("SpinRelease", TPageEvent::SpinRelease),
    Named("DialogClosed", TPageEvent::DialogClosed), Named("GridFocus", TPageEvent::GridFocus),
    Named("Undo", TPageEvent::Undo), Named("Redo", TPageEvent::Redo),
    Named("OpenCode", TPageEvent::OpenCode), Named("Rescaled", TPageEvent::Rescaled),
};
inline constexpr TPageNumber Keys[] = {
    Named("Left", TPageKey::Left), Named("Right", TPageKey::Right), Named("Up", TPageKey::Up),
    Named("Down", TPageKey::Down), Named("Home", TPageKey::Home), Named("End", TPageKey::End),
    Named("PageUp", TPageKey::PageUp), Named("PageDown", TPageKey::PageDown),
};
inline constexpr TPageNumber SpinKeys[] = {
    Named("Up", TPageSpinKey::Up), Named("Down", TPageSpinKey::Down),
    Named("Enter", TPageSpinKey::Enter),
};
inline constexpr TPageNumber Timers[] = {
    Named("GridEdge", TPageTimer::GridEdge), Named("SizeEditRepeat", TPageTimer::SizeEditRepeat),
    Named("NbrMovesEditRepeat", TPageTimer::NbrMovesEditRepeat),
};
// clang-format on
} // namespace PageNumbers
