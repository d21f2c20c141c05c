// The integer spin box on Qt: a line edit and two buttons over the box's rules.
#pragma once

#include "SpinBoxModel.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QContextMenuEvent;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QResizeEvent;
class QTimer;
class QToolButton;

// An integer spin box: a line edit with an up and a down button at its right end, showing a
// TSpinBoxModel, which holds every rule of its text, value, steps and changes. The edit keeps
// the cursor, the selection, the clipboard and undo, and reports each change of its text to the
// model; what the model writes, the edit shows. The buttons step and repeat on a timer the
// model runs.
//
// The box itself holds the keyboard focus, as a spin button does, and hands the keys to its
// edit; so a screen reader hears the spin button, with its value, and not a text field. The
// edit has no accessible object of its own: the spin button reads and edits its text, and
// tells every change of the text, the cursor and the selection. For that, the spin box's
// accessibility factory (SpinBoxAccessible.h) must be installed before the first box is made.
class TIntSpinBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int value READ Value WRITE SetValue NOTIFY Changed)
    Q_PROPERTY(int minimum READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int maximum READ MaxValue WRITE SetMaxValue)

public:
    // Shows `value` (brought within the bounds) without raising a change.
    TIntSpinBox(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                std::int32_t increment, QWidget* parent = nullptr);
    ~TIntSpinBox() override;

    TIntSpinBox(const TIntSpinBox&) = delete;
    TIntSpinBox& operator=(const TIntSpinBox&) = delete;

    // The number in the text, or MinValue() when the text holds none.
    std::int32_t Value() const { return Model.Value(); }
    // Writes the number, brought to the nearer bound; rewriting the shown text is no change.
    void SetValue(std::int32_t value) { Model.SetValue(value); }
    // The text as the edit shows it.
    QString Text() const;

    std::int32_t MinValue() const { return Model.MinValue(); }
    void SetMinValue(std::int32_t minValue) { Model.SetMinValue(minValue); }
    std::int32_t MaxValue() const { return Model.MaxValue(); }
    void SetMaxValue(std::int32_t maxValue) { Model.SetMaxValue(maxValue); }
    std::int32_t Increment() const { return Model.Increment(); }
    // The range a screen reader is told; the 32-bit limits for a box without bounds.
    std::int32_t ShownMinValue() const { return Model.ShownMinValue(); }
    std::int32_t ShownMaxValue() const { return Model.ShownMaxValue(); }

    // The parts, for the box's accessible interface: the edit holds the text, the buttons step.
    QLineEdit* LineEdit() const { return Edit; }
    QToolButton* UpButton() const { return UpBtn; }
    QToolButton* DownButton() const { return DownBtn; }

    QSize sizeHint() const override;

    // Names the box for screen readers, and its buttons with it.
    void SetAccessibleName(const QString& name);

    // Sounds the refusal of a typed key: the system's default beep unless replaced. The tests
    // replace it to hear the refusals.
    std::function<void()> Beep;

signals:
    void Changed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TellText(const std::string& before, const std::string& after, std::int32_t value);
    void CursorMoved(int position);
    void SelectionChanged();
    // True when the key is used up here rather than by the line edit.
    bool FilterKey(const QKeyEvent& key);
    void PlaceChildren();
    // Hands an event to the edit directly: through the application it would come back to the
    // box, the edit's focus proxy, when the edit leaves it unaccepted.
    void ForwardToEdit(QEvent* event);

    TSpinBoxModel Model;
    // Children, owned by this widget.
    QLineEdit* Edit;
    QToolButton* UpBtn;
    QToolButton* DownBtn;
    // Delivers the model's repeat ticks while a button is held.
    QTimer* RepeatTimer;
};
