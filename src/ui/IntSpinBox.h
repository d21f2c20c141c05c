// The integer spin box and the text rules it follows.
#pragma once

#include <QString>
#include <QStringView>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QResizeEvent;
class QToolButton;

// The text rules of the integer spin box, kept apart from the widget.

// The whole decimal number in `text`: optional leading blanks (spaces or tabs), an optional
// sign, then one or more of the digits 0-9 and nothing else, within 32 bits. Any other text
// holds no number.
std::optional<std::int32_t> ParseSpinText(QStringView text);

// `value` brought to the nearer bound when it lies outside minValue..maxValue. Equal bounds
// mean no bounds at all, and the value comes back unchanged.
std::int32_t BoundSpinValue(std::int32_t value, std::int32_t minValue, std::int32_t maxValue);

enum class TSpinStep { Up, Down };

// `value` moved one `increment` up or down, held at the 32-bit limits instead of overflowing.
std::int32_t StepSpinValue(std::int32_t value, std::int32_t increment, TSpinStep step);

// Whether typed text may enter the box: only signs, the digits 0-9 and the decimal separator.
bool IsAcceptedTyping(QStringView typed, QStringView decimalPoint);

// An integer spin box: a line edit with an up and a down button at its right end.
//
// Unlike QSpinBox it holds any text the player types or pastes. Reading Value() converts the
// text as it stands and never applies the bounds; writing clamps to them unless MinValue()
// equals MaxValue(). Changed() follows every change of the text.
//
// The box itself holds the keyboard focus, as a spin button does, and hands the keys to its
// edit; so a screen reader hears the spin button, with its value, and not a text field. The
// edit has no accessible object of its own: the spin button reads and edits its text, and
// tells every change of the text, the cursor and the selection.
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
    std::int32_t Value() const;
    // Writes the number, brought to the nearer bound; rewriting the shown text is no change.
    void SetValue(std::int32_t value);
    QString Text() const;

    std::int32_t MinValue() const { return MinBound; }
    void SetMinValue(std::int32_t minValue) { MinBound = minValue; }
    std::int32_t MaxValue() const { return MaxBound; }
    void SetMaxValue(std::int32_t maxValue) { MaxBound = maxValue; }
    std::int32_t Increment() const { return StepSize; }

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
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(TSpinStep step);
    void TextChanged();
    void CursorMoved(int position);
    void SelectionChanged();
    // True when the key is used up here rather than by the line edit.
    bool FilterKey(const QKeyEvent& key);
    void PlaceChildren();
    // Hands an event to the edit directly: through the application it would come back to the
    // box, the edit's focus proxy, when the edit leaves it unaccepted.
    void ForwardToEdit(QEvent* event);

    std::int32_t MinBound;
    std::int32_t MaxBound;
    std::int32_t StepSize;
    // The text as screen readers were last told it, to tell them what a change replaced.
    QString ToldText;
    // Children, owned by this widget.
    QLineEdit* Edit;
    QToolButton* UpBtn;
    QToolButton* DownBtn;
};
