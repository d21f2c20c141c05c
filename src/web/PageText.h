// A control's text on the page: a label's, or a button's caption.
#pragma once

#include "WindowLayout.h"

#include <string>

// The text a label or a button of the markup shows, and whether it shows at all.
class TPageText {
public:
    explicit TPageText(TControlId id) : Control(static_cast<int>(id)) {}

    // Carriage returns break lines.
    void SetCaption(const std::string& text) const;
    void SetVisible(bool visible) const;

private:
    // The control's number as the page's script knows it: its TControlId.
    int Control;
};
