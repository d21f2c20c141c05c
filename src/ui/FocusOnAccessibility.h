// Tells a screen reader where the focus is once accessibility comes on.
#pragma once

#include <QAccessible>

// Qt joins the accessibility bus some time after start: a window shown and focused before is
// told to no screen reader, which then says nothing until the player moves the focus. While
// it lives, this tells the focus afresh, and the grid's current cell, each time accessibility
// comes on.
class TFocusOnAccessibility : public QAccessible::ActivationObserver {
public:
    TFocusOnAccessibility();
    ~TFocusOnAccessibility() override;

    TFocusOnAccessibility(const TFocusOnAccessibility&) = delete;
    TFocusOnAccessibility& operator=(const TFocusOnAccessibility&) = delete;

    void accessibilityActiveChanged(bool active) override;

    // Tells the focus widget's focus, and the current cell when it is the grid.
    static void AnnounceFocus();
};
