#pragma once

#include <QString>
#include <QStringView>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QObject;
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
// equals MaxValue(). Changed() and OnChange follow every change of the text.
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

    std::int32_t MinValue() const { return FMinValue; }
    void SetMinValue(std::int32_t minValue) { FMinValue = minValue; }
    std::int32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(std::int32_t maxValue) { FMaxValue = maxValue; }
    std::int32_t Increment() const { return FIncrement; }
    void SetIncrement(std::int32_t increment) { FIncrement = increment; }

    // What the up and down buttons and keys do: read, step, write.
    void StepUp();
    void StepDown();

    QSize sizeHint() const override;

    // Names the box for screen readers, and its edit and buttons with it: the focus lives
    // in the edit, so that is what a screen reader announces.
    void SetAccessibleName(const QString& name);

    // Called after every change of the text, right after Changed().
    std::function<void()> OnChange;
    // Sounds the refusal of a typed key: the system's default beep unless replaced.
    std::function<void()> Beep;

signals:
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Bounded() const { return FMinValue != FMaxValue; }
    void Step(TSpinStep step);
    void TextChanged();
    // True when the key is used up here rather than by the line edit.
    bool FilterKey(const QKeyEvent& key);
    void PlaceChildren();

    std::int32_t FMinValue;
    std::int32_t FMaxValue;
    std::int32_t FIncrement;
    // Children, owned by this widget.
    QLineEdit* Edit;
    QToolButton* UpBtn;
    QToolButton* DownBtn;
};
