// The integer spin box on the page: its editor's and buttons' queued events into the box's
// rules, and the texts the rules write back out.
#pragma once

#include "PageEvents.h"
#include "SpinBoxModel.h"
#include "WindowLayout.h"

#include <cstdint>
#include <functional>

// An integer spin box on the page: the markup's editor with an up and a down button, showing a
// TSpinBoxModel, which holds every rule of its text, value, steps and changes. The editor keeps
// the cursor, the selection, the clipboard and undo, and the page's script queues each change
// of its text for the model; what the model writes, the editor shows. The buttons step and
// repeat on a page timer the model runs.
class TPageSpinBox {
    // Declared first, so that the event below can refer to it.
    TSpinBoxModel Model;

public:
    // Starts at the settings' value (brought within the bounds) without raising a change.
    TPageSpinBox(const WindowLayout::TSpinSettings& settings, TControlId id, TPageTimer timer);
    TPageSpinBox(const TPageSpinBox&) = delete;
    TPageSpinBox& operator=(const TPageSpinBox&) = delete;

    // Writes the starting text and value into the markup's box, once it is bound.
    void Show();
    // One queued event of the box (the event's type, then its numbers): typing, an edit the
    // browser made, a key, a button pressed or released, the focus, a tick of its repeat timer.
    void Handle(const std::int32_t* event);

    // The number in the text, or the minimum when the text holds none.
    std::int32_t Value() const { return Model.Value(); }
    // Writes the number, brought to the nearer bound; rewriting the shown text is no change.
    void SetValue(std::int32_t value) { Model.SetValue(value); }

    // After every change of the text.
    std::function<void()>& OnChange = Model.OnChange;

private:
    // The box's number as the page's script knows it: its TControlId.
    int Control;
};
