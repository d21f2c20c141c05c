// The integer spin box on the page: its editor's and buttons' queued events into the box's
// rules, and the texts the rules write back out.
#include "PageSpinBox.h"

#include "PageCalls.h"

#include <array>
#include <string>

namespace {

TSpinKey SpinKeyOf(std::int32_t key) {
    switch (static_cast<TPageSpinKey>(key)) {
    case TPageSpinKey::Up:
        return TSpinKey::Up;
    case TPageSpinKey::Down:
        return TSpinKey::Down;
    case TPageSpinKey::Enter:
        return TSpinKey::Enter;
    default:
        return TSpinKey::Other;
    }
}

// The text of the event last taken from the queue.
std::string EventText() {
    std::array<char, 256> text{};
    PageEventText(text.data(), static_cast<int>(text.size()));
    return text.data();
}

} // namespace

TPageSpinBox::TPageSpinBox(const WindowLayout::TSpinSettings& settings, TControlId id,
                           TPageTimer timer)
    : Model(settings.MinValue, settings.MaxValue, settings.Value, settings.Increment),
      Control(static_cast<int>(id)) {
    Model.Beep = [] { PageBeep(); };
    Model.OnTextWritten = [this](const std::string& text) { PageSpinWrite(Control, text.c_str()); };
    Model.OnTextNotice = [this](const std::string& /*before*/, const std::string& /*after*/,
                                std::int32_t value) {
        PageSpinValue(Control, value, Model.ShownMinValue(), Model.ShownMaxValue());
    };
    Model.OnRepeatTimer = [timer](std::int32_t ms) { PageTimer(static_cast<int>(timer), ms, 1); };
}

void TPageSpinBox::Show() {
    PageSpinWrite(Control, Model.Text().c_str());
    PageSpinValue(Control, Model.Value(), Model.ShownMinValue(), Model.ShownMaxValue());
}

void TPageSpinBox::Handle(const std::int32_t* event) {
    switch (static_cast<TPageEvent>(event[0])) {
    case TPageEvent::SpinType: {
        const std::string typed = EventText();
        if (Model.Typed(typed)) {
            PageSpinInsert(Control, typed.c_str());
            std::array<char, 256> text{};
            PageSpinText(Control, text.data(), static_cast<int>(text.size()));
            Model.EditText(text.data());
        }
        break;
    }
    case TPageEvent::SpinEdited:
        // The editor edits at once while its event waits in the queue. When the box has
        // written its own text since (a step handled first), that write replaced the edit.
        if (event[2] == PageSpinWrites(Control)) {
            Model.EditText(EventText());
        }
        break;
    case TPageEvent::SpinKey:
        Model.Key(SpinKeyOf(event[2]), event[3] != 0);
        break;
    case TPageEvent::SpinPress:
        Model.PressButton(event[2] != 0 ? TSpinStep::Up : TSpinStep::Down);
        break;
    case TPageEvent::SpinRelease:
        Model.ReleaseButton();
        break;
    case TPageEvent::SpinFocusIn:
        if (Model.FocusIn(event[2] != 0 ? TSpinFocusReason::Keyboard : TSpinFocusReason::Mouse)) {
            PageSpinSelectAll(Control);
        }
        break;
    case TPageEvent::SpinFocusOut:
        Model.FocusOut(event[2] != 0 ? TSpinFocusReason::Popup : TSpinFocusReason::Keyboard);
        break;
    case TPageEvent::TimerTick:
        // The box's only timer: the repeat of a held button.
        Model.RepeatTick();
        break;
    default:
        break;
    }
}
