// The spin button that a screen reader hears for an integer spin box.
#include "SpinBoxAccessible.h"

#include "IntSpinBox.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Stands for a box's line edit, so that Qt's factory makes it no line edit interface of its
// own. Never valid: Qt then sends none of the edit's events to the bus, and the spin button,
// which has the focus, tells every change itself. A screen reader that heard the edit would
// follow it as the focus and stop hearing the spin button's values.
class THiddenEditAccessible : public QAccessibleWidget {
public:
    explicit THiddenEditAccessible(QWidget* edit) : QAccessibleWidget(edit, QAccessible::NoRole) {}
    bool isValid() const override { return false; }
};

QAccessibleInterface* SpinBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TIntSpinBox::staticMetaObject.className())) {
        auto* box = qobject_cast<TIntSpinBox*>(object);
        // Qt's accessibility cache takes the interface and deletes it with the box.
        return box ? new TSpinBoxAccessible(box) : nullptr;
    }
    // The box's edit, asked for while the box is made; its parent is a TIntSpinBox already.
    if (className == QLatin1String("QLineEdit") && object &&
        qobject_cast<TIntSpinBox*>(object->parent())) {
        return new THiddenEditAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

TSpinBoxAccessible::TSpinBoxAccessible(TIntSpinBox* box)
    : QAccessibleWidget(box, QAccessible::SpinBox) {}

TIntSpinBox* TSpinBoxAccessible::Box() const {
    return static_cast<TIntSpinBox*>(widget());
}

int TSpinBoxAccessible::childCount() const {
    return 2;
}

QAccessibleInterface* TSpinBoxAccessible::child(int index) const {
    switch (index) {
    case 0:
        return QAccessible::queryAccessibleInterface(Box()->UpButton());
    case 1:
        return QAccessible::queryAccessibleInterface(Box()->DownButton());
    default:
        return nullptr;
    }
}

int TSpinBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const QObject* object = child ? child->object() : nullptr;
    if (object && object == Box()->UpButton()) {
        return 0;
    }
    if (object && object == Box()->DownButton()) {
        return 1;
    }
    return -1;
}

QString TSpinBoxAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return Box()->Text();
    }
    return QAccessibleWidget::text(type);
}

void* TSpinBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QVariant TSpinBoxAccessible::currentValue() const {
    return Box()->Value();
}

void TSpinBoxAccessible::setCurrentValue(const QVariant& value) {
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) {
        return;
    }
    // A value beyond 32 bits is written as the nearer limit, which the bounds then hold.
    constexpr qlonglong Low = std::numeric_limits<std::int32_t>::min();
    constexpr qlonglong High = std::numeric_limits<std::int32_t>::max();
    Box()->SetValue(static_cast<std::int32_t>(number < Low ? Low : number > High ? High : number));
}

QVariant TSpinBoxAccessible::maximumValue() const {
    return Box()->ShownMaxValue();
}

QVariant TSpinBoxAccessible::minimumValue() const {
    return Box()->ShownMinValue();
}

QVariant TSpinBoxAccessible::minimumStepSize() const {
    return Box()->Increment();
}

int TSpinBoxAccessible::Clamped(int offset) const {
    return std::clamp(offset, 0, characterCount());
}

void TSpinBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const QLineEdit* edit = Box()->LineEdit();
    const bool selected = selectionIndex == 0 && edit->hasSelectedText();
    *startOffset = selected ? edit->selectionStart() : 0;
    *endOffset = selected ? edit->selectionEnd() : 0;
}

int TSpinBoxAccessible::selectionCount() const {
    return Box()->LineEdit()->hasSelectedText() ? 1 : 0;
}

void TSpinBoxAccessible::addSelection(int startOffset, int endOffset) {
    // A line edit holds one selection at most: the new one replaces it.
    setSelection(0, startOffset, endOffset);
}

void TSpinBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Box()->LineEdit()->deselect();
    }
}

void TSpinBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const int start = Clamped(startOffset);
    Box()->LineEdit()->setSelection(start, Clamped(endOffset) - start);
}

int TSpinBoxAccessible::cursorPosition() const {
    return Box()->LineEdit()->cursorPosition();
}

void TSpinBoxAccessible::setCursorPosition(int position) {
    Box()->LineEdit()->setCursorPosition(Clamped(position));
}

QString TSpinBoxAccessible::text(int startOffset, int endOffset) const {
    const int start = Clamped(startOffset);
    const int end = std::max(start, Clamped(endOffset));
    return Box()->Text().mid(start, end - start);
}

int TSpinBoxAccessible::characterCount() const {
    return static_cast<int>(Box()->Text().size());
}

QRect TSpinBoxAccessible::characterRect(int offset) const {
    const QLineEdit* edit = Box()->LineEdit();
    const QString text = edit->text();
    if (offset < 0 || offset >= text.size()) {
        return {};
    }
    // The edit tells where its cursor stands, scrolling and margins included, as a rectangle
    // centred on it; the character stands as far from it as the text between them is wide.
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics = edit->fontMetrics();
    const int cursorX = (cursor.left() + cursor.right() + 1) / 2;
    const int left = cursorX + metrics.horizontalAdvance(text.left(offset)) -
                     metrics.horizontalAdvance(text.left(edit->cursorPosition()));
    return {edit->mapToGlobal(QPoint(left, cursor.y())),
            QSize(metrics.horizontalAdvance(text.at(offset)), cursor.height())};
}

int TSpinBoxAccessible::offsetAtPoint(const QPoint& point) const {
    // cursorPositionAt() changes nothing, though Qt does not declare it const.
    QLineEdit* edit = Box()->LineEdit();
    const QPoint local = edit->mapFromGlobal(point);
    return edit->rect().contains(local) ? edit->cursorPositionAt(local) : -1;
}

void TSpinBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The edit scrolls to show its cursor: first at the end, then at the start.
    QLineEdit* edit = Box()->LineEdit();
    edit->setCursorPosition(Clamped(endIndex));
    edit->setCursorPosition(Clamped(startIndex));
}

QString TSpinBoxAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    // One plain run: the whole text has the same font and colours.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void TSpinBoxAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void TSpinBoxAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void TSpinBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    QLineEdit* edit = Box()->LineEdit();
    const int start = Clamped(startOffset);
    const int end = std::max(start, Clamped(endOffset));
    if (edit->text().mid(start, end - start) == text) {
        return;
    }
    // Selected text and what replaces it go in as one change, as with a paste.
    if (end > start) {
        edit->setSelection(start, end - start);
    } else {
        edit->deselect();
        edit->setCursorPosition(start);
    }
    edit->insert(text);
}

void InstallSpinBoxAccessibleFactory() {
    // Qt keeps a list of factories; one entry is enough.
    static const bool Installed = [] {
        QAccessible::installFactory(SpinBoxFactory);
        return true;
    }();
    (void)Installed;
}
