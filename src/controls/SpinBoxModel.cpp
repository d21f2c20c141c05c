// The integer spin box's rules without a toolkit.
#include "SpinBoxModel.h"

#include "DecimalText.h"

#include <limits>
#include <utility>

TSpinBoxModel::TSpinBoxModel(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                             std::int32_t increment)
    : MinBound(minValue), MaxBound(maxValue), StepSize(increment),
      Shown(DecimalText(BoundSpinValue(value, minValue, maxValue))) {}

std::int32_t TSpinBoxModel::Value() const {
    return ParseSpinText(Shown).value_or(MinBound);
}

std::int32_t TSpinBoxModel::ShownMinValue() const {
    return MinBound == MaxBound ? std::numeric_limits<std::int32_t>::min() : MinBound;
}

std::int32_t TSpinBoxModel::ShownMaxValue() const {
    return MinBound == MaxBound ? std::numeric_limits<std::int32_t>::max() : MaxBound;
}

void TSpinBoxModel::SetValue(std::int32_t value) {
    std::string text = DecimalText(BoundSpinValue(value, MinBound, MaxBound));
    // Rewriting the shown text is no change, and the editor keeps its selection.
    if (text != Shown) {
        Write(std::move(text));
    }
}

void TSpinBoxModel::EditText(std::string_view text) {
    // The editor showing what the model has just written: told already.
    if (Writing && text == Shown) {
        return;
    }
    const std::string before = std::exchange(Shown, std::string(text));
    Changed(before);
}

bool TSpinBoxModel::Typed(std::string_view text) {
    if (IsAcceptedTyping(text, DecimalPoint)) {
        return true;
    }
    if (Beep) {
        Beep();
    }
    return false;
}

bool TSpinBoxModel::Key(TSpinKey key, bool modified) {
    switch (key) {
    case TSpinKey::Up:
    case TSpinKey::Down:
        // With a modifier (Shift among them) the arrows move or select in the text.
        if (modified) {
            return false;
        }
        Step(key == TSpinKey::Up ? TSpinStep::Up : TSpinStep::Down);
        return true;
    case TSpinKey::Enter:
        if (Beep) {
            Beep();
        }
        return true;
    case TSpinKey::Other:
        break;
    }
    return false;
}

void TSpinBoxModel::Step(TSpinStep step) {
    SetValue(StepSpinValue(Value(), StepSize, step));
}

bool TSpinBoxModel::FocusIn(TSpinFocusReason reason) {
    return reason == TSpinFocusReason::Keyboard;
}

void TSpinBoxModel::FocusOut(TSpinFocusReason reason) {
    // A popup or another window leaves the player in the box, half-way through typing perhaps.
    if (reason == TSpinFocusReason::Popup) {
        return;
    }
    const std::int32_t value = Value();
    if (BoundSpinValue(value, MinBound, MaxBound) != value) {
        SetValue(value);
    }
}

void TSpinBoxModel::PressButton(TSpinStep step) {
    Held = true;
    HeldStep = step;
    // The repeat is asked for before the step, whose handlers may release the button.
    ScheduleRepeat(RepeatDelayMs);
    Step(step);
}

void TSpinBoxModel::RepeatTick() {
    // A tick already on its way when the button came up.
    if (!Held) {
        return;
    }
    ScheduleRepeat(RepeatIntervalMs);
    Step(HeldStep);
}

void TSpinBoxModel::ReleaseButton() {
    if (!Held) {
        return;
    }
    Held = false;
    ScheduleRepeat(0);
}

void TSpinBoxModel::Write(std::string text) {
    const std::string before = std::exchange(Shown, std::move(text));
    Writing = true;
    if (OnTextWritten) {
        OnTextWritten(Shown);
    }
    Writing = false;
    Changed(before);
}

void TSpinBoxModel::Changed(const std::string& before) {
    // Told before OnChange, whose handlers may write the box again: a screen reader hears the
    // values in the order they were shown.
    if (OnTextNotice) {
        OnTextNotice(before, Shown, Value());
    }
    if (OnChange) {
        OnChange();
    }
}

void TSpinBoxModel::ScheduleRepeat(std::int32_t ms) {
    if (OnRepeatTimer) {
        OnRepeatTimer(ms);
    }
}
