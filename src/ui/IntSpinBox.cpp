// The integer spin box on Qt: Qt's keys, focus changes, clicks and timer turned into calls on
// its model, and the model's texts and notices shown on the edit and told to screen readers.
#include "IntSpinBox.h"

#include "WindowTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int ButtonWidth = 15;
constexpr QSize LayoutSize(41, 22);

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

TSpinFocusReason ReasonOf(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return TSpinFocusReason::Keyboard;
    case Qt::MouseFocusReason:
        return TSpinFocusReason::Mouse;
    // The edit's own context menu, and a switch to another window.
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
        return TSpinFocusReason::Popup;
    default:
        return TSpinFocusReason::Other;
    }
}

} // namespace

TIntSpinBox::TIntSpinBox(std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                         std::int32_t increment, QWidget* parent)
    : QWidget(parent), Beep([] { QApplication::beep(); }),
      Model(minValue, maxValue, value, increment), Edit(new QLineEdit(this)),
      UpBtn(new QToolButton(this)), DownBtn(new QToolButton(this)), RepeatTimer(new QTimer(this)) {
    // Settled now, while the factory can still tell the edit is this box's: asked for first
    // from the box's destructor, the edit would get Qt's own line edit interface.
    QAccessible::queryAccessibleInterface(Edit);
    // The starting text is set before the edit is connected, so it raises nothing.
    Edit->setText(QString::fromStdString(Model.Text()));
    // Every character must arrive as a key event to pass the filter; an input method would
    // commit text past it. The box keeps input methods off as well, being the focus widget.
    Edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(Edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { Model.EditText(text.toStdString()); });
    connect(Edit, &QLineEdit::cursorPositionChanged, this,
            [this](int /*oldPosition*/, int position) { CursorMoved(position); });
    connect(Edit, &QLineEdit::selectionChanged, this, &TIntSpinBox::SelectionChanged);

    Model.DecimalPoint = QLocale().decimalPoint().toStdString();
    Model.Beep = [this] {
        if (Beep) {
            Beep();
        }
    };
    Model.OnTextWritten = [this](const std::string& text) {
        Edit->setText(QString::fromStdString(text));
    };
    Model.OnTextNotice = [this](const std::string& before, const std::string& after,
                                std::int32_t told) { TellText(before, after, told); };
    Model.OnChange = [this] { emit Changed(); };

    RepeatTimer->setSingleShot(true);
    // Each repeat takes the focus back to the box, as the press did.
    connect(RepeatTimer, &QTimer::timeout, this, [this] {
        Edit->setFocus(Qt::MouseFocusReason);
        Model.RepeatTick();
    });
    Model.OnRepeatTimer = [this](std::int32_t ms) {
        if (ms > 0) {
            RepeatTimer->start(ms);
        } else {
            RepeatTimer->stop();
        }
    };

    const auto setUpButton = [this](QToolButton* button, Qt::ArrowType arrow, TSpinStep step) {
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        // Held down, pressed() comes with the press and again when the pointer comes back
        // over the button; released() with the release and when the pointer leaves it.
        connect(button, &QAbstractButton::pressed, this, [this, step] {
            Edit->setFocus(Qt::MouseFocusReason);
            Model.PressButton(step);
        });
        connect(button, &QAbstractButton::released, this, [this] { Model.ReleaseButton(); });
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
    // The children outlive this part of the object and the model, and must not call back.
    for (QObject* child : {static_cast<QObject*>(Edit), static_cast<QObject*>(UpBtn),
                           static_cast<QObject*>(DownBtn), static_cast<QObject*>(RepeatTimer)}) {
        disconnect(child, nullptr, this, nullptr);
    }
}

QString TIntSpinBox::Text() const {
    return Edit->text();
}

void TIntSpinBox::SetAccessibleName(const QString& name) {
    setAccessibleName(name);
    UpBtn->setAccessibleName(
        QString::fromStdString(WindowTexts::SpinButtonName(name.toStdString(), true)));
    DownBtn->setAccessibleName(
        QString::fromStdString(WindowTexts::SpinButtonName(name.toStdString(), false)));
}

QSize TIntSpinBox::sizeHint() const {
    return LayoutSize;
}

void TIntSpinBox::TellText(const std::string& before, const std::string& after,
                           std::int32_t value) {
    // Both come from the spin button itself, the object that has the focus; a screen reader
    // drops what other objects say meanwhile.
    QAccessibleTextUpdateEvent textChange(this, 0, QString::fromStdString(before),
                                          QString::fromStdString(after));
    QAccessible::updateAccessibility(&textChange);
    QAccessibleValueChangeEvent valueChange(this, value);
    QAccessible::updateAccessibility(&valueChange);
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
    const bool modified = (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
    switch (key.key()) {
    case Qt::Key_Up:
        return Model.Key(TSpinKey::Up, modified);
    case Qt::Key_Down:
        return Model.Key(TSpinKey::Down, modified);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Model.Key(TSpinKey::Enter, modified);
    default:
        return TypesText(key) && !Model.Typed(key.text().toStdString());
    }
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

void TIntSpinBox::contextMenuEvent(QContextMenuEvent* event) {
    // The arrows, and the Menu key on the box, open the menu of the box's text.
    ForwardToEdit(event);
}

void TIntSpinBox::focusInEvent(QFocusEvent* event) {
    ForwardToEdit(event);
    if (Model.FocusIn(ReasonOf(event->reason()))) {
        Edit->selectAll();
    }
}

void TIntSpinBox::focusOutEvent(QFocusEvent* event) {
    Model.FocusOut(ReasonOf(event->reason()));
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
