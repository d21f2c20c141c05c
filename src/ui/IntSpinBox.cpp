// The integer spin box: its text rules, and the widget that steps, filters keys and corrects.
#include "IntSpinBox.h"

#include "SpinBoxAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 100;
constexpr int ButtonWidth = 15;
constexpr QSize LayoutSize(41, 22);

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Whether the line edit would insert the key's text, rather than take it as a shortcut (the
// clipboard keys among them) or ignore it.
bool TypesText(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty() || !text.front().isPrint()) {
        return false;
    }
    const auto mods = key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier);
}

// The box's edit, made once the accessibility factory is in place: it gives the edit no
// accessible object of its own, and an interface asked for any earlier would be Qt's own line
// edit, kept for the edit's whole life.
QLineEdit* MakeEdit(QWidget* box) {
    InstallSpinBoxAccessibleFactory();
    return new QLineEdit(box);
}

} // namespace

std::optional<std::int32_t> ParseSpinText(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    // Only a negative number may reach a magnitude of 2^31.
    const std::int64_t limit = negative ? -std::int64_t{Int32Min} : std::int64_t{Int32Max};
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t BoundSpinValue(std::int32_t value, std::int32_t minValue, std::int32_t maxValue) {
    if (minValue == maxValue) {
        return value;
    }
    // Not std::clamp: bounds set the wrong way round must still give a defined answer.
    if (value < minValue) {
        return minValue;
    }
    if (value > maxValue) {
        return maxValue;
    }
    return value;
}

std::int32_t StepSpinValue(std::int32_t value, std::int32_t increment, TSpinStep step) {
    // 64 bits hold every sum, and the negation of an increment of INT32_MIN.
    const std::int64_t delta =
        step == TSpinStep::Up ? std::int64_t{increment} : -std::int64_t{increment};
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{value} + delta, Int32Min, Int32Max));
}

bool IsAcceptedTyping(QStringView typed, QStringView decimalPoint) {
    while (!typed.isEmpty()) {
        // The separator may take more than one UTF-16 unit.
        if (!decimalPoint.isEmpty() && typed.startsWith(decimalPoint)) {
            typed = typed.sliced(decimalPoint.size());
            continue;
        }
        const char16_t c = typed.front().unicode();
        if (c != u'+' && c != u'-' && !IsDigit(c)) {
            return false;
        }
        typed = typed.sliced(1);
    }
    return true;
}

TIntSpinBox::TIntSpinBox(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                         std::int32_t increment, QWidget* parent)
    : QWidget(parent), Beep([] { QApplication::beep(); }), MinBound(minValue), MaxBound(maxValue),
      StepSize(increment), Edit(MakeEdit(this)), UpBtn(new QToolButton(this)),
      DownBtn(new QToolButton(this)) {
    // Settled now, while the factory can still tell the edit is this box's: asked for first
    // from the box's destructor, the edit would get Qt's own line edit interface.
    QAccessible::queryAccessibleInterface(Edit);
    // The starting text is set before the edit is connected, so it raises nothing.
    Edit->setText(QString::number(BoundSpinValue(value, minValue, maxValue)));
    ToldText = Edit->text();
    // Every character must arrive as a key event to pass the filter; an input method would
    // commit text past it. The box keeps input methods off as well, being the focus widget.
    Edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(Edit, &QLineEdit::textChanged, this, &TIntSpinBox::TextChanged);
    connect(Edit, &QLineEdit::cursorPositionChanged, this,
            [this](int /*oldPosition*/, int position) { CursorMoved(position); });
    connect(Edit, &QLineEdit::selectionChanged, this, &TIntSpinBox::SelectionChanged);

    const auto setUpButton = [this](QToolButton* button, Qt::ArrowType arrow, TSpinStep step) {
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(RepeatDelayMs);
        button->setAutoRepeatInterval(RepeatIntervalMs);
        // pressed() comes with the press and again with every repeat; clicked() would wait
        // for the release and then come once more.
        connect(button, &QAbstractButton::pressed, this, [this, step] {
            Edit->setFocus(Qt::MouseFocusReason);
            Step(step);
        });
    };
    setUpButton(UpBtn, Qt::UpArrow, TSpinStep::Up);
    setUpButton(DownBtn, Qt::DownArrow, TSpinStep::Down);

    // The box is one stop in the tab chain and the focus widget itself, so that a screen
    // reader hears the spin button; the edit, which draws the text and the cursor, counts as
    // focused through its proxy and gets the box's keys and focus changes.
    setFocusPolicy(Qt::StrongFocus);
    Edit->setFocusProxy(this);
    resize(LayoutSize);
    PlaceChildren();
}

TIntSpinBox::~TIntSpinBox() {
    // The edit outlives this part of the object and must not call back into it.
    disconnect(Edit, nullptr, this, nullptr);
}

std::int32_t TIntSpinBox::Value() const {
    return ParseSpinText(Edit->text()).value_or(MinBound);
}

void TIntSpinBox::SetValue(std::int32_t value) {
    const QString text = QString::number(BoundSpinValue(value, MinBound, MaxBound));
    // Rewriting the shown text would raise nothing anyway, but would drop the selection.
    if (text != Edit->text()) {
        Edit->setText(text);
    }
}

QString TIntSpinBox::Text() const {
    return Edit->text();
}

void TIntSpinBox::Step(TSpinStep step) {
    SetValue(StepSpinValue(Value(), StepSize, step));
}

void TIntSpinBox::SetAccessibleName(const QString& name) {
    setAccessibleName(name);
    UpBtn->setAccessibleName(name + QStringLiteral(" up"));
    DownBtn->setAccessibleName(name + QStringLiteral(" down"));
}

QSize TIntSpinBox::sizeHint() const {
    return LayoutSize;
}

void TIntSpinBox::TextChanged() {
    // Told before Changed(), whose handlers may write the box again: screen readers hear
    // the values in the order they were shown. Both come from the spin button itself, the
    // object that has the focus; a screen reader drops what other objects say meanwhile.
    const QString text = Edit->text();
    QAccessibleTextUpdateEvent textChange(this, 0, ToldText, text);
    QAccessible::updateAccessibility(&textChange);
    ToldText = text;
    QAccessibleValueChangeEvent valueChange(this, Value());
    QAccessible::updateAccessibility(&valueChange);
    emit Changed();
}

void TIntSpinBox::CursorMoved(int position) {
    // With text selected, the selection's change tells the cursor too.
    if (!Edit->hasSelectedText()) {
        QAccessibleTextCursorEvent cursorMove(this, position);
        QAccessible::updateAccessibility(&cursorMove);
    }
}

void TIntSpinBox::SelectionChanged() {
    // No selection left: an empty one at the cursor.
    const bool selected = Edit->hasSelectedText();
    const int start = selected ? Edit->selectionStart() : Edit->cursorPosition();
    QAccessibleTextSelectionEvent selection(this, start, selected ? Edit->selectionEnd() : start);
    QAccessible::updateAccessibility(&selection);
}

bool TIntSpinBox::FilterKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        Step(key.key() == Qt::Key_Up ? TSpinStep::Up : TSpinStep::Down);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;
    default:
        if (!TypesText(key) || IsAcceptedTyping(key.text(), QLocale().decimalPoint())) {
            return false;
        }
        break;
    }
    if (Beep) {
        Beep();
    }
    return true;
}

void TIntSpinBox::ForwardToEdit(QEvent* event) {
    static_cast<QObject*>(Edit)->event(event);
}

bool TIntSpinBox::event(QEvent* event) {
    // The edit claims its editing keys (Ctrl+A, Ctrl+V, Home ...) before any shortcut may.
    if (event->type() == QEvent::ShortcutOverride) {
        ForwardToEdit(event);
        if (event->isAccepted()) {
            return true;
        }
    }
    return QWidget::event(event);
}

void TIntSpinBox::keyPressEvent(QKeyEvent* event) {
    if (FilterKey(*event)) {
        event->accept();
        return;
    }
    ForwardToEdit(event);
}

void TIntSpinBox::keyReleaseEvent(QKeyEvent* event) {
    ForwardToEdit(event);
}

void TIntSpinBox::focusInEvent(QFocusEvent* event) {
    ForwardToEdit(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        Edit->selectAll();
    }
}

void TIntSpinBox::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // The edit's own context menu and a switch to another window leave the player in the
    // box, half-way through typing perhaps.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        const std::int32_t value = Value();
        if (BoundSpinValue(value, MinBound, MaxBound) != value) {
            SetValue(value);
        }
    }
    ForwardToEdit(event);
}

void TIntSpinBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceChildren();
}

void TIntSpinBox::PlaceChildren() {
    const int buttonWidth = std::min(ButtonWidth, width());
    const int editWidth = width() - buttonWidth;
    const int upHeight = height() / 2;
    Edit->setGeometry(0, 0, editWidth, height());
    UpBtn->setGeometry(editWidth, 0, buttonWidth, upHeight);
    DownBtn->setGeometry(editWidth, upHeight, buttonWidth, height() - upHeight);
}
