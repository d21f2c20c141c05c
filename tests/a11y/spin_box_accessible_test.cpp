// What a screen reader is told of the integer spin boxes: a spin button with a value and a text,
// that has the focus itself and tells each new value, its edit no object of its own.
#include "IntSpinBox.h"
#include "SpinBoxAccessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Everything the program told screen readers, with the value of a value change and the new
// text of a text change.
struct THeard {
    QObject* Object;
    QAccessible::Event Type;
    QVariant Value;
};
std::vector<THeard> Heard;

void Listen(QAccessibleEvent* event) {
    QVariant value;
    if (event->type() == QAccessible::ValueChanged) {
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    } else if (event->type() == QAccessible::TextUpdated) {
        value = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    }
    Heard.push_back({event->object(), event->type(), value});
}

// The window's two boxes, named as the window names them, and a button to take the focus.
class SpinBoxAccessibleTest : public ::testing::Test {
protected:
    // Before the first box is made, as the program installs it.
    static void SetUpTestSuite() { InstallSpinBoxAccessibleFactory(); }
    void SetUp() override {
        // Qt tells nothing while no screen reader listens; the bus switches it on shortly
        // after start.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "accessibility is off: run this on the accessibility bus (on_bus.py)";
        SizeEdit.setGeometry(10, 10, 41, 22);
        NbrMovesEdit.setGeometry(10, 40, 41, 22);
        SizeEdit.SetAccessibleName("Board size");
        NbrMovesEdit.SetAccessibleName("Max moves to solve");
        Window.resize(100, 80);
        Window.show();
        // No window manager gives X's input focus here.
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Heard.clear();
        QAccessible::installUpdateHandler(Listen);
    }
    void TearDown() override { QAccessible::installUpdateHandler(nullptr); }

    static QAccessibleInterface* Interface(TIntSpinBox& box) {
        return QAccessible::queryAccessibleInterface(&box);
    }
    static QAbstractButton* UpButton(TIntSpinBox& box) {
        return qobject_cast<QAbstractButton*>(box.childAt(box.width() - 3, 3));
    }
    // The value changes heard from `box`, in order.
    static std::vector<int> ValuesHeard(TIntSpinBox& box) {
        std::vector<int> values;
        for (const THeard& h : Heard) {
            if (h.Type == QAccessible::ValueChanged && h.Object == &box) {
                values.push_back(h.Value.toInt());
            }
        }
        return values;
    }
    // The new texts of the text changes heard from `box`, in order.
    static std::vector<QString> TextsHeard(TIntSpinBox& box) {
        std::vector<QString> texts;
        for (const THeard& h : Heard) {
            if (h.Type == QAccessible::TextUpdated && h.Object == &box) {
                texts.push_back(h.Value.toString());
            }
        }
        return texts;
    }
    // How many events of any kind came from `object`.
    static long HeardFrom(const QObject* object) {
        return std::count_if(Heard.begin(), Heard.end(),
                             [object](const THeard& h) { return h.Object == object; });
    }

    QWidget Window;
    TIntSpinBox SizeEdit{2, 10, 4, 1, &Window};
    TIntSpinBox NbrMovesEdit{0, 0, 4, 1, &Window};
};

TEST_F(SpinBoxAccessibleTest, IsASpinButtonWithItsNameValueAndBounds) {
    constexpr int Min32 = std::numeric_limits<std::int32_t>::min();
    constexpr int Max32 = std::numeric_limits<std::int32_t>::max();
    const struct {
        TIntSpinBox* Box;
        const char* Name;
        int Minimum, Maximum;
    } cases[] = {
        {&SizeEdit, "Board size", 2, 10},
        // No bounds: the widest values the box can hold.
        {&NbrMovesEdit, "Max moves to solve", Min32, Max32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QAccessibleInterface* spin = Interface(*c.Box);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->role(), QAccessible::SpinBox);
        EXPECT_EQ(spin->text(QAccessible::Name), c.Name);
        QAccessibleValueInterface* value = spin->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), 4);
        EXPECT_EQ(value->minimumValue().toInt(), c.Minimum);
        EXPECT_EQ(value->maximumValue().toInt(), c.Maximum);
        // The shown text, read and written through the spin button itself.
        ASSERT_NE(spin->textInterface(), nullptr);
        EXPECT_EQ(spin->textInterface()->text(0, spin->textInterface()->characterCount()), "4");
        ASSERT_NE(spin->editableTextInterface(), nullptr);
        spin->editableTextInterface()->replaceText(0, 1, "7");
        EXPECT_EQ(c.Box->Text(), "7");
        EXPECT_EQ(value->currentValue().toInt(), 7);
    }
}

TEST_F(SpinBoxAccessibleTest, TheEditIsNoObjectOfItsOwnOnlyTheButtonsAreChildren) {
    QAccessibleInterface* spin = Interface(SizeEdit);
    // Its text is the spin button's: the edit has no interface a screen reader can reach.
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(SizeEdit.LineEdit());
    EXPECT_TRUE(edit == nullptr || !edit->isValid());
    ASSERT_EQ(spin->childCount(), 2);
    const std::pair<QObject*, const char*> buttons[] = {{SizeEdit.UpButton(), "Board size up"},
                                                        {SizeEdit.DownButton(), "Board size down"}};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* child = spin->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->object(), buttons[i].first);
        EXPECT_EQ(child->text(QAccessible::Name), buttons[i].second);
        EXPECT_EQ(child->parent(), spin);
        EXPECT_EQ(spin->indexOfChild(child), i);
    }
    EXPECT_EQ(spin->child(2), nullptr);
    EXPECT_EQ(spin->child(-1), nullptr);
    // A point on the text is the spin button's own, not a child's.
    const QPoint onText = SizeEdit.LineEdit()->mapToGlobal(QPoint(3, 3));
    EXPECT_EQ(spin->childAt(onText.x(), onText.y()), nullptr);
}

TEST_F(SpinBoxAccessibleTest, TheTextInterfaceReadsAndEditsTheText) {
    SizeEdit.SetValue(10);
    QAccessibleTextInterface* text = Interface(SizeEdit)->textInterface();
    QAccessibleEditableTextInterface* editable = Interface(SizeEdit)->editableTextInterface();
    QLineEdit* edit = SizeEdit.LineEdit();
    int changes = 0;
    QObject::connect(&SizeEdit, &TIntSpinBox::Changed, [&] { ++changes; });

    EXPECT_EQ(text->characterCount(), 2);
    EXPECT_EQ(text->text(1, 2), "0");
    // Offsets beyond the text are brought to its ends.
    EXPECT_EQ(text->text(-5, 50), "10");
    EXPECT_EQ(text->text(2, 1), "");
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(0, QAccessible::CharBoundary, &start, &end), "1");
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 1));

    text->setCursorPosition(1);
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(text->cursorPosition(), 1);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setSelection(0, 0, 2);
    EXPECT_EQ(edit->selectedText(), "10");
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 2));
    text->removeSelection(0);
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(changes, 0);

    // Each edit is one change of the text, with the box's rules: no bounds while typing.
    const std::vector<std::tuple<const char*, std::function<void()>, QString>> edits = {
        {"insert", [&] { editable->insertText(2, "5"); }, "105"},
        {"delete", [&] { editable->deleteText(0, 1); }, "05"},
        {"replace", [&] { editable->replaceText(0, 2, "-3"); }, "-3"},
    };
    for (const auto& [what, change, after] : edits) {
        SCOPED_TRACE(what);
        changes = 0;
        change();
        EXPECT_EQ(SizeEdit.Text(), after);
        EXPECT_EQ(changes, 1);
    }
    // Replacing text with itself is no change.
    changes = 0;
    editable->replaceText(0, 2, "-3");
    EXPECT_EQ(changes, 0);

    // The characters stand where the edit draws them, and the edit's points map back.
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(second.left(), first.right() + 1);
    EXPECT_TRUE(text->characterRect(2).isNull());
    // Just inside a character's left edge, the nearest place for the cursor is before it.
    for (int offset : {0, 1}) {
        SCOPED_TRACE(offset);
        const QRect character = text->characterRect(offset);
        EXPECT_EQ(text->offsetAtPoint(character.topLeft() + QPoint(1, 1)), offset);
    }
    EXPECT_EQ(text->offsetAtPoint(SizeEdit.mapToGlobal(QPoint(-5, 5))), -1);
}

TEST_F(SpinBoxAccessibleTest, WritingTheValueWritesAsTheGameDoes) {
    QAccessibleValueInterface* size = Interface(SizeEdit)->valueInterface();
    size->setCurrentValue(25);
    EXPECT_EQ(SizeEdit.Text(), "10");
    size->setCurrentValue(-3);
    EXPECT_EQ(SizeEdit.Text(), "2");
    QAccessibleValueInterface* moves = Interface(NbrMovesEdit)->valueInterface();
    moves->setCurrentValue(-3);
    EXPECT_EQ(NbrMovesEdit.Text(), "-3");
    // Beyond 32 bits: the nearer limit, never a wrapped number.
    moves->setCurrentValue(qlonglong{1} << 40);
    EXPECT_EQ(NbrMovesEdit.Text(), "2147483647");
    moves->setCurrentValue("not a number");
    EXPECT_EQ(NbrMovesEdit.Text(), "2147483647");
    EXPECT_EQ(ValuesHeard(NbrMovesEdit), (std::vector<int>{-3, 2147483647}));
}

TEST_F(SpinBoxAccessibleTest, TheFocusIsTheSpinButtonsWhicheverWayItComes) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"setFocus", [&] { SizeEdit.setFocus(Qt::OtherFocusReason); }},
        {"a click on the text",
         [&] { QTest::mouseClick(SizeEdit.findChild<QLineEdit*>(), Qt::LeftButton); }},
        {"a click on a button", [&] { QTest::mouseClick(UpButton(SizeEdit), Qt::LeftButton); }},
        {"Tab", [&] { QTest::keyClick(&NbrMovesEdit, Qt::Key_Backtab, Qt::ShiftModifier); }},
    };
    for (const auto& [way, enter] : ways) {
        SCOPED_TRACE(way);
        NbrMovesEdit.setFocus();
        Heard.clear();
        enter();
        EXPECT_EQ(QApplication::focusWidget(), &SizeEdit);
        std::vector<QObject*> focused;
        for (const THeard& h : Heard) {
            if (h.Type == QAccessible::Focus) {
                focused.push_back(h.Object);
            }
        }
        EXPECT_EQ(focused, std::vector<QObject*>{&SizeEdit});
    }
}

TEST_F(SpinBoxAccessibleTest, EveryChangeTellsTheNewValueOnceAndTheShownTextNothing) {
    const std::vector<std::tuple<const char*, std::function<void()>, std::vector<int>>> changes = {
        {"the Up key", [&] { QTest::keyClick(&SizeEdit, Qt::Key_Up); }, {5}},
        {"the up button", [&] { QTest::mouseClick(UpButton(SizeEdit), Qt::LeftButton); }, {5}},
        {"typing", [&] { QTest::keyClicks(&SizeEdit, "7"); }, {47}},
        {"a refused key", [&] { QTest::keyClicks(&SizeEdit, "x"); }, {}},
        {"a paste over the text",
         [&] {
             QGuiApplication::clipboard()->setText("9");
             QTest::keyClick(&SizeEdit, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(&SizeEdit, Qt::Key_V, Qt::ControlModifier);
         },
         // Selected text is cut away, then the pasted text goes in: one change.
         {9}},
        {"a write by the game", [&] { SizeEdit.SetValue(8); }, {8}},
        {"a write of the shown text", [&] { SizeEdit.SetValue(4); }, {}},
        {"a write clamped to the shown text", [&] { SizeEdit.SetValue(3); }, {3}},
    };
    for (const auto& [what, change, values] : changes) {
        SCOPED_TRACE(what);
        SizeEdit.SetValue(4);
        SizeEdit.setFocus();
        SizeEdit.findChild<QLineEdit*>()->end(false);
        SizeEdit.Beep = [] {};
        Heard.clear();
        change();
        EXPECT_EQ(ValuesHeard(SizeEdit), values);
        // The new text with each new value, from the spin button too; and the edit says
        // nothing, be it of its text, cursor or selection.
        std::vector<QString> texts;
        for (int value : values) {
            texts.push_back(QString::number(value));
        }
        EXPECT_EQ(TextsHeard(SizeEdit), texts);
        EXPECT_EQ(HeardFrom(SizeEdit.LineEdit()), 0);
    }
}

} // namespace
