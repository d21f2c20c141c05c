// The integer spin box on Qt: keys, clicks, pastes and focus changes reach its rules and the edit
// shows the result; the held button's timer; the parts' places.
#include "IntSpinBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// What a box announced: its value read at each Changed(), and the beeps.
struct TChangeLog {
    explicit TChangeLog(TIntSpinBox& box) {
        QObject::connect(&box, &TIntSpinBox::Changed, &box,
                         [this, &box] { Values.push_back(box.Value()); });
        box.Beep = [this] { ++Beeps; };
    }
    void Reset() {
        Values.clear();
        Beeps = 0;
    }

    std::vector<std::int32_t> Values;
    int Beeps = 0;
};

// The two boxes of the window between two other controls, in tab order
// Before, SizeEdit, NbrMovesEdit, After.
class SpinBoxWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Before.setGeometry(0, 0, 60, 22);
        SizeEdit.setGeometry(72, 30, 41, 22);
        NbrMovesEdit.setGeometry(72, 60, 41, 22);
        After.setGeometry(0, 90, 60, 22);
        QWidget::setTabOrder(&Before, &SizeEdit);
        QWidget::setTabOrder(&SizeEdit, &NbrMovesEdit);
        QWidget::setTabOrder(&NbrMovesEdit, &After);
        Window.resize(200, 120);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    TChangeLog& Log(TIntSpinBox& box) { return &box == &SizeEdit ? SizeLog : NbrMovesLog; }

    static QAbstractButton* ButtonAt(TIntSpinBox& box, int y) {
        return qobject_cast<QAbstractButton*>(box.childAt(box.width() - 3, y));
    }
    static QAbstractButton* UpButton(TIntSpinBox& box) { return ButtonAt(box, 3); }
    static QAbstractButton* DownButton(TIntSpinBox& box) { return ButtonAt(box, box.height() - 4); }
    static QTimer* RepeatTimer(TIntSpinBox& box) {
        return box.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Focuses the box and replaces its text by typing, then forgets what that announced.
    void Type(TIntSpinBox& box, const QString& text) {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
        ASSERT_EQ(box.LineEdit()->text(), text);
        Log(box).Reset();
    }

    QWidget Window;
    QLineEdit Before{&Window};
    TIntSpinBox SizeEdit{2, 10, 4, 1, &Window};
    TIntSpinBox NbrMovesEdit{0, 0, 4, 1, &Window};
    QLineEdit After{&Window};
    TChangeLog SizeLog{SizeEdit};
    TChangeLog NbrMovesLog{NbrMovesEdit};
};

TEST_F(SpinBoxWidgetTest, TheEditShowsTheStartingValueWithoutAChange) {
    QTest::qWait(20);
    EXPECT_EQ(SizeEdit.LineEdit()->text(), "4");
    EXPECT_EQ(NbrMovesEdit.LineEdit()->text(), "4");
    EXPECT_TRUE(SizeLog.Values.empty());
    EXPECT_TRUE(NbrMovesLog.Values.empty());
    EXPECT_EQ(SizeEdit.property("value").toInt(), 4);
    EXPECT_EQ(SizeEdit.property("minimum").toInt(), 2);
    EXPECT_EQ(SizeEdit.property("maximum").toInt(), 10);
    EXPECT_TRUE(NbrMovesEdit.setProperty("value", 7));
    EXPECT_EQ(NbrMovesEdit.LineEdit()->text(), "7");
}

TEST_F(SpinBoxWidgetTest, EditAtLeftButtonsAtRightEndUpAboveDown) {
    EXPECT_EQ(SizeEdit.sizeHint(), QSize(41, 22));
    QAbstractButton* up = UpButton(SizeEdit);
    QAbstractButton* down = DownButton(SizeEdit);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up, SizeEdit.UpButton());
    EXPECT_EQ(down, SizeEdit.DownButton());
    EXPECT_LT(up->geometry().bottom(), down->geometry().top());
    EXPECT_EQ(SizeEdit.childAt(4, 11), SizeEdit.LineEdit());
}

// Qt's keys and clicks as the box's rules see them; the rules themselves are the model's.
TEST_F(SpinBoxWidgetTest, KeysClicksAndPastesReachTheRulesAndTheEditShowsTheResult) {
    QGuiApplication::clipboard()->setText("abc");
    const struct {
        const char* What;
        std::function<void(TIntSpinBox&)> Act;
        QString Text;
        std::vector<std::int32_t> Changes;
        int Beeps;
    } cases[] = {
        {"Up", [](TIntSpinBox& b) { QTest::keyClick(&b, Qt::Key_Up); }, "8", {8}, 0},
        {"keypad Down",
         [](TIntSpinBox& b) { QTest::keyClick(&b, Qt::Key_Down, Qt::KeypadModifier); },
         "6",
         {6},
         0},
        // With Shift the arrow is the edit's: it selects and changes nothing.
        {"Shift+Up",
         [](TIntSpinBox& b) { QTest::keyClick(&b, Qt::Key_Up, Qt::ShiftModifier); },
         "7",
         {},
         0},
        {"the up button",
         [](TIntSpinBox& b) { QTest::mouseClick(b.UpButton(), Qt::LeftButton); },
         "8",
         {8},
         0},
        {"the down button",
         [](TIntSpinBox& b) { QTest::mouseClick(b.DownButton(), Qt::LeftButton); },
         "6",
         {6},
         0},
        {"a digit", [](TIntSpinBox& b) { QTest::keyClicks(&b, "2"); }, "72", {72}, 0},
        {"the decimal separator",
         [](TIntSpinBox& b) { QTest::keyClicks(&b, QString(QLocale().decimalPoint())); },
         "7" + QLocale().decimalPoint(),
         {0},
         0},
        {"a letter", [](TIntSpinBox& b) { QTest::keyClick(&b, Qt::Key_A); }, "7", {}, 1},
        {"Shift+X",
         [](TIntSpinBox& b) { QTest::keyClick(&b, Qt::Key_X, Qt::ShiftModifier); },
         "7",
         {},
         1},
        {"Space", [](TIntSpinBox& b) { QTest::keyClick(&b, Qt::Key_Space); }, "7", {}, 1},
        {"Return", [](TIntSpinBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, "7", {}, 1},
        {"keypad Enter",
         [](TIntSpinBox& b) { QTest::keyClick(&b, Qt::Key_Enter, Qt::KeypadModifier); },
         "7",
         {},
         1},
        {"Backspace", [](TIntSpinBox& b) { QTest::keyClick(&b, Qt::Key_Backspace); }, "", {0}, 0},
        {"Home, Delete",
         [](TIntSpinBox& b) {
             QTest::keyClick(&b, Qt::Key_Home);
             QTest::keyClick(&b, Qt::Key_Delete);
         },
         "",
         {0},
         0},
        // Ctrl+A and Ctrl+V are the edit's keys, not typing; what they paste is not filtered.
        {"Ctrl+A, Ctrl+V",
         [](TIntSpinBox& b) {
             QTest::keyClick(&b, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(&b, Qt::Key_V, Qt::ControlModifier);
         },
         "abc",
         {0},
         0},
        {"Ctrl+A, Ctrl+X",
         [](TIntSpinBox& b) {
             QTest::keyClick(&b, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(&b, Qt::Key_X, Qt::ControlModifier);
         },
         "",
         {0},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Type(NbrMovesEdit, "7");
        c.Act(NbrMovesEdit);
        EXPECT_EQ(NbrMovesEdit.LineEdit()->text(), c.Text);
        EXPECT_EQ(NbrMovesEdit.Text(), c.Text);
        EXPECT_EQ(NbrMovesLog.Values, c.Changes);
        EXPECT_EQ(NbrMovesLog.Beeps, c.Beeps);
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "7");
}

TEST_F(SpinBoxWidgetTest, TypingOneThenTabShowsTheNearerBound) {
    Before.setFocus();
    QTest::keyClick(&Before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &SizeEdit);
    QTest::keyClicks(&SizeEdit, "1");
    EXPECT_EQ(SizeEdit.LineEdit()->text(), "1");
    QTest::keyClick(&SizeEdit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &NbrMovesEdit);
    EXPECT_EQ(SizeEdit.LineEdit()->text(), "2");
    EXPECT_EQ(SizeLog.Values, (std::vector<std::int32_t>{1, 2}));
}

// Qt's focus reasons as the box's rules see them: a popup or another window leaves the player
// in the box.
TEST_F(SpinBoxWidgetTest, LeavingForAnotherWindowOrAPopupLeavesTheTextAsTyped) {
    const struct {
        Qt::FocusReason Reason;
        const char* Text;
    } cases[] = {
        {Qt::TabFocusReason, "10"},          {Qt::BacktabFocusReason, "10"},
        {Qt::MouseFocusReason, "10"},        {Qt::OtherFocusReason, "10"},
        {Qt::ShortcutFocusReason, "10"},     {Qt::PopupFocusReason, "25"},
        {Qt::ActiveWindowFocusReason, "25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reason);
        Type(SizeEdit, "25");
        QFocusEvent focusOut(QEvent::FocusOut, c.Reason);
        QApplication::sendEvent(&SizeEdit, &focusOut);
        EXPECT_EQ(SizeEdit.LineEdit()->text(), c.Text);
    }
}

TEST_F(SpinBoxWidgetTest, EnteringByKeyboardSelectsTheWholeTextAndByAClickNot) {
    Type(SizeEdit, "+7");
    Before.setFocus();
    QTest::keyClick(&Before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &SizeEdit);
    EXPECT_EQ(SizeEdit.LineEdit()->selectedText(), "+7");

    Type(NbrMovesEdit, "-12");
    After.setFocus();
    QTest::keyClick(&After, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), &NbrMovesEdit);
    EXPECT_EQ(NbrMovesEdit.LineEdit()->selectedText(), "-12");

    After.setFocus();
    QTest::mouseClick(SizeEdit.LineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 11));
    ASSERT_EQ(QApplication::focusWidget(), &SizeEdit);
    EXPECT_FALSE(SizeEdit.LineEdit()->hasSelectedText());
}

TEST_F(SpinBoxWidgetTest, AHeldButtonRepeatsOnATimerAfter400msThenEvery100ms) {
    QAbstractButton* up = NbrMovesEdit.UpButton();
    QTimer* timer = RepeatTimer(NbrMovesEdit);
    ASSERT_NE(timer, nullptr);
    // Qt's own repeat would step on top of the model's.
    EXPECT_FALSE(up->autoRepeat());
    QElapsedTimer held;
    held.start();
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_EQ(NbrMovesEdit.LineEdit()->text(), "5");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return NbrMovesEdit.Value() == 6; }, 5000))
        << "no repeat; the edit shows " << NbrMovesEdit.LineEdit()->text().toStdString();
    // A coarse timer may fire up to 5 % early, never sooner.
    EXPECT_GE(held.elapsed(), 380);
    EXPECT_EQ(timer->interval(), 100);
    // Each repeat takes the focus back, as the press took it.
    After.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return NbrMovesEdit.Value() == 7; }, 5000))
        << "no second repeat; the edit shows " << NbrMovesEdit.LineEdit()->text().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), &NbrMovesEdit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return NbrMovesEdit.Value() == 8; }, 5000))
        << "no further repeat; the edit shows " << NbrMovesEdit.LineEdit()->text().toStdString();
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(NbrMovesLog.Values, (std::vector<std::int32_t>{5, 6, 7, 8}));
}

// As Qt's own repeating buttons do: the pointer leaving the held button stops the repeat, and
// coming back over it steps at once and waits the delay again.
TEST_F(SpinBoxWidgetTest, APointerLeavingTheHeldButtonStopsItsRepeat) {
    QAbstractButton* down = NbrMovesEdit.DownButton();
    QTimer* timer = RepeatTimer(NbrMovesEdit);
    ASSERT_NE(timer, nullptr);
    QTest::mousePress(down, Qt::LeftButton);
    EXPECT_EQ(NbrMovesEdit.LineEdit()->text(), "3");
    QTest::mouseMove(down, QPoint(-10, 2));
    EXPECT_FALSE(timer->isActive());
    QTest::mouseMove(down, QPoint(3, 3));
    EXPECT_EQ(NbrMovesEdit.LineEdit()->text(), "2");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 400);
    QTest::mouseRelease(down, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(NbrMovesLog.Values, (std::vector<std::int32_t>{3, 2}));
}

} // namespace
