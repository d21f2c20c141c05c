// What a screen reader is told of the integer spin boxes: a spin button with a value, that has
// the focus itself and tells each new value.
#include "IntSpinBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// What the program told screen readers about the boxes: focus and value changes.
struct THeard {
    QObject* Object;
    QAccessible::Event Type;
    QVariant Value;
};
std::vector<THeard> Heard;

void Listen(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus || event->type() == QAccessible::ValueChanged) {
        const QVariant value = event->type() == QAccessible::ValueChanged
                                   ? static_cast<QAccessibleValueChangeEvent*>(event)->value()
                                   : QVariant();
        Heard.push_back({event->object(), event->type(), value});
    }
}

// The window's two boxes, named as the window names them, and a button to take the focus.
class SpinBoxAccessible : public ::testing::Test {
protected:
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

    QWidget Window;
    TIntSpinBox SizeEdit{2, 10, 4, 1, &Window};
    TIntSpinBox NbrMovesEdit{0, 0, 4, 1, &Window};
};

TEST_F(SpinBoxAccessible, IsASpinButtonWithItsNameValueAndBounds) {
    constexpr int Min32 = std::numeric_limits<std::int32_t>::min();
    constexpr int Max32 = std::numeric_limits<std::int32_t>::max();
    const struct {
        TIntSpinBox* box;
        const char* name;
        int minimum, maximum;
    } cases[] = {
        {&SizeEdit, "Board size", 2, 10},
        // No bounds: the widest values the box can hold.
        {&NbrMovesEdit, "Max moves to solve", Min32, Max32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* spin = Interface(*c.box);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->role(), QAccessible::SpinBox);
        EXPECT_EQ(spin->text(QAccessible::Name), c.name);
        QAccessibleValueInterface* value = spin->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), 4);
        EXPECT_EQ(value->minimumValue().toInt(), c.minimum);
        EXPECT_EQ(value->maximumValue().toInt(), c.maximum);
        // The shown text, read and written through the spin button itself.
        ASSERT_NE(spin->textInterface(), nullptr);
        EXPECT_EQ(spin->textInterface()->text(0, spin->textInterface()->characterCount()), "4");
        ASSERT_NE(spin->editableTextInterface(), nullptr);
        spin->editableTextInterface()->replaceText(0, 1, "7");
        EXPECT_EQ(c.box->Text(), "7");
        EXPECT_EQ(value->currentValue().toInt(), 7);
    }
}

TEST_F(SpinBoxAccessible, WritingTheValueWritesAsTheGameDoes) {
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

TEST_F(SpinBoxAccessible, TheFocusIsTheSpinButtonsWhicheverWayItComes) {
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

TEST_F(SpinBoxAccessible, EveryChangeTellsTheNewValueOnceAndTheShownTextNothing) {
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
    }
}

} // namespace
