// The integer spin box's rules without a toolkit: its text and value, bounds, steps, refused
// typing, the focus-out bound, change events and the buttons' auto-repeat.
#pragma once

#include "SpinText.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The keys the box handles itself; a front end maps its own key codes onto these.
enum class TSpinKey : std::int32_t { Up, Down, Enter, Other };

// How the keyboard focus came or went.
enum class TSpinFocusReason : std::int32_t {
    // Tab, Shift+Tab or a shortcut.
    Keyboard,
    // A click.
    Mouse,
    // The box's own context menu or a switch to another window: the player is still in the box.
    Popup,
    // Anything else, such as the program moving the focus: as a click.
    Other,
};

// An integer spin box: its text, which the player may type or paste anything into, and the
// value read from it. Reading never applies the bounds; writing clamps to them unless
// MinValue() equals MaxValue(). OnChange follows every change of the text, never the starting
// one and never a rewrite of the same text.
//
// The front end keeps an editor (cursor, selection, clipboard, undo) and tells the model every
// change the editor makes with EditText; the model tells the front end every text it writes
// itself with OnTextWritten.
class TSpinBoxModel {
public:
    // A held button repeats its step after this long, then this often.
    static constexpr std::int32_t RepeatDelayMs = 400;
    static constexpr std::int32_t RepeatIntervalMs = 100;

    // Shows `value`, brought within the bounds, without raising a change.
    TSpinBoxModel(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                  std::int32_t increment);

    const std::string& Text() const { return Shown; }
    // The number in the text, or MinValue() when the text holds none.
    std::int32_t Value() const;
    // Writes the number, brought to the nearer bound; rewriting the shown text is no change.
    void SetValue(std::int32_t value);

    std::int32_t MinValue() const { return MinBound; }
    void SetMinValue(std::int32_t minValue) { MinBound = minValue; }
    std::int32_t MaxValue() const { return MaxBound; }
    void SetMaxValue(std::int32_t maxValue) { MaxBound = maxValue; }
    std::int32_t Increment() const { return StepSize; }
    // The range a screen reader is told: the bounds, or for a box without bounds the 32-bit
    // limits, the widest values it can hold.
    std::int32_t ShownMinValue() const;
    std::int32_t ShownMaxValue() const;

    // The editor changed the text: a typed or deleted character, a paste, a cut, an undo. Each
    // report is a change, even one that leaves the text as it was (a "4" typed over a selected
    // "4"); only the editor's report of a text the model is writing is none.
    void EditText(std::string_view text);
    // Text about to be typed (not pasted): true when it may enter; otherwise it is refused with
    // a beep and the editor must not insert it.
    bool Typed(std::string_view text);
    // A key the box may handle itself; `modified` when any modifier but the keypad's is held,
    // Shift included. Up and Down step when unmodified (modified, they move or select in the
    // text); Enter, modified or not, is refused with a beep. Answers whether the key was used
    // up here; the others go to the editor.
    bool Key(TSpinKey key, bool modified);
    // The up or down button, or a step from a screen reader.
    void Step(TSpinStep step);

    // Answers whether the whole text is to be selected: it is when the box is entered by
    // keyboard.
    bool FocusIn(TSpinFocusReason reason);
    // Leaving the box with a value outside the bounds writes the nearer bound.
    void FocusOut(TSpinFocusReason reason);

    // A button pressed and held: one step at once, then repeats on RepeatTick. The pointer
    // leaving the held button releases it, and coming back over it presses it again.
    void PressButton(TSpinStep step);
    void RepeatTick();
    void ReleaseButton();

    // The user's decimal separator, UTF-8; typing it is accepted.
    std::string DecimalPoint = ".";

    // After every change of the text.
    std::function<void()> OnChange;
    // A refused key.
    std::function<void()> Beep;
    // The model wrote its text itself (a step, a write of the value, the focus-out bound): the
    // front end's editor must show it.
    std::function<void(const std::string& text)> OnTextWritten;
    // For a screen reader, before OnChange: the text replaced, the new text, and its value.
    std::function<void(const std::string& before, const std::string& after, std::int32_t value)>
        OnTextNotice;
    // Asks the front end to call RepeatTick once after `ms` milliseconds; 0 cancels.
    std::function<void(std::int32_t ms)> OnRepeatTimer;

private:
    void Write(std::string text);
    void Changed(const std::string& before);
    void ScheduleRepeat(std::int32_t ms);

    std::int32_t MinBound;
    std::int32_t MaxBound;
    std::int32_t StepSize;
    std::string Shown;
    // The step of the button held down, if one is.
    bool Held = false;
    TSpinStep HeldStep = TSpinStep::Up;
    // While the front end shows a text the model wrote: the editor's report of it is no edit.
    bool Writing = false;
};
