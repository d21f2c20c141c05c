// What a screen reader is told of an integer spin box: a spin button with a value and a text.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

class TIntSpinBox;

// A TIntSpinBox as a spin button: its accessible name, its value with the bounds, and its text,
// read and edited here over the box's line edit, which has no accessible object of its own. A
// box without bounds (MinValue() equal to MaxValue()) reports the 32-bit limits, the widest
// values it can hold. Its children are the up and the down button.
//
// Qt's accessibility cache owns this interface; the factory below makes it.
class TSpinBoxAccessible : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit TSpinBoxAccessible(TIntSpinBox* box);

    TIntSpinBox* Box() const;

    // QAccessibleInterface
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text type) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    // Writes as the game writes the box: brought to the nearer bound.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // QAccessibleTextInterface; offsets outside the text are brought to its ends. Characters,
    // words and lines at an offset come from Qt's defaults over text().
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface: each edit goes through the line edit as a paste
    // does, so the box's rules for a change of its text hold; an edit that leaves the text
    // as it is changes nothing.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    int Clamped(int offset) const;
};

// Makes Qt describe every TIntSpinBox with TSpinBoxAccessible, and hides its line edit from
// screen readers. Install it before the first box is made, as main() does: a box settles its
// edit's interface as it is made, and Qt keeps it. Installing it again changes nothing.
void InstallSpinBoxAccessibleFactory();
