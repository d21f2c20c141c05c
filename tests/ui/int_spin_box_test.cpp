// The integer spin box: reading, writing, steps, typing, focus and change signals.
#include "IntSpinBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

std::string Quoted(QStringView text) {
    return "\"" + text.toString().toStdString() + "\"";
}

// --- The text rules -------------------------------------------------------------------------

TEST(SpinTextRules, ParseReadsOnlyWholeDecimal32BitNumbers) {
    const struct {
        const char16_t* Text;
        std::optional<std::int32_t> Value;
    } cases[] = {
        {u" 7", 7},
        {u"\t 007", 7},
        {u"+3", 3},
        {u"-0", 0},
        {u"", std::nullopt},
        {u" ", std::nullopt},
        {u"-", std::nullopt},
        {u"+-1", std::nullopt},
        {u"- 1", std::nullopt},
        {u"2147483647", Max32},
        {u"2147483648", std::nullopt},
        {u"-2147483648", Min32},
        {u"-2147483649", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
        {u"1x", std::nullopt},
        {u"12 ", std::nullopt},
        {u"1.0", std::nullopt},
        {u"\u0663", std::nullopt}, // a digit, but not one of 0-9
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Quoted(c.Text));
        EXPECT_EQ(ParseSpinText(c.Text), c.Value);
    }
}

TEST(SpinTextRules, WritesClampToNearerBoundUnlessBoundsAreEqual) {
    const struct {
        std::int32_t Value, MinValue, MaxValue, Written;
    } cases[] = {
        {1, 2, 10, 2},        {Min32, 2, 10, 2},    {11, 2, 10, 10}, {Max32, 2, 10, 10},
        {2, 2, 10, 2},        {10, 2, 10, 10},      {7, 2, 10, 7},   {-7, 0, 0, -7},
        {Max32, 0, 0, Max32}, {Min32, 0, 0, Min32}, {99, 5, 5, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Value) + " in " + std::to_string(c.MinValue) + ".." +
                     std::to_string(c.MaxValue));
        EXPECT_EQ(BoundSpinValue(c.Value, c.MinValue, c.MaxValue), c.Written);
    }
}

TEST(SpinTextRules, StepsSaturateAtThe32BitLimits) {
    const struct {
        std::int32_t Value, Increment;
        TSpinStep Step;
        std::int32_t Result;
    } cases[] = {
        {5, 1, TSpinStep::Up, 6},           {0, 1, TSpinStep::Down, -1},
        {Max32, 1, TSpinStep::Up, Max32},   {Max32 - 1, 1, TSpinStep::Up, Max32},
        {Min32, 1, TSpinStep::Down, Min32}, {Min32 + 1, 1, TSpinStep::Down, Min32},
        {1, Max32, TSpinStep::Up, Max32},   {-1, Min32, TSpinStep::Up, Min32},
        {0, Min32, TSpinStep::Down, Max32}, // the increment itself cannot be negated in 32 bits
        {Min32, Min32, TSpinStep::Down, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Value) + (c.Step == TSpinStep::Up ? " + " : " - ") +
                     std::to_string(c.Increment));
        EXPECT_EQ(StepSpinValue(c.Value, c.Increment, c.Step), c.Result);
    }
}

TEST(SpinTextRules, TypingAcceptsSignsDigitsAndTheDecimalSeparator) {
    const struct {
        const char16_t* Typed;
        const char16_t* DecimalPoint;
        bool Accepted;
    } cases[] = {
        {u"0123456789", u".", true}, {u"+", u".", true},       {u"-", u".", true},
        {u".", u".", true},          {u",", u".", false},      {u",", u",", true},
        {u".", u",", false},         {u"a", u".", false},      {u" ", u".", false},
        {u"1a", u".", false},        {u"\u0663", u".", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Quoted(c.Typed) + " with separator " + Quoted(c.DecimalPoint));
        EXPECT_EQ(IsAcceptedTyping(c.Typed, c.DecimalPoint), c.Accepted);
    }
}

// --- The widget -----------------------------------------------------------------------------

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
        SizeEdit.setObjectName("SizeEdit");
        NbrMovesEdit.setObjectName("NbrMovesEdit");
        QWidget::setTabOrder(&Before, &SizeEdit);
        QWidget::setTabOrder(&SizeEdit, &NbrMovesEdit);
        QWidget::setTabOrder(&NbrMovesEdit, &After);
        Window.resize(200, 120);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    TChangeLog& Log(TIntSpinBox& box) { return &box == &SizeEdit ? SizeLog : NbrMovesLog; }

    static QLineEdit* Editor(TIntSpinBox& box) {
        return box.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    }

    static QAbstractButton* ButtonAt(TIntSpinBox& box, int y) {
        return qobject_cast<QAbstractButton*>(box.childAt(box.width() - 3, y));
    }
    static QAbstractButton* UpButton(TIntSpinBox& box) { return ButtonAt(box, 3); }
    static QAbstractButton* DownButton(TIntSpinBox& box) { return ButtonAt(box, box.height() - 4); }

    // Focuses the box and replaces its text by typing, then forgets what that announced.
    void Type(TIntSpinBox& box, const QString& text) {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
        ASSERT_EQ(box.Text(), text);
        Log(box).Reset();
    }

    static void ExpectChanges(const TChangeLog& log, const std::vector<std::int32_t>& values) {
        EXPECT_EQ(log.Values, values);
    }

    QWidget Window;
    QLineEdit Before{&Window};
    TIntSpinBox SizeEdit{2, 10, 4, 1, &Window};
    TIntSpinBox NbrMovesEdit{0, 0, 4, 1, &Window};
    QLineEdit After{&Window};
    TChangeLog SizeLog{SizeEdit};
    TChangeLog NbrMovesLog{NbrMovesEdit};
};

TEST_F(SpinBoxWidgetTest, StartsAtItsLayoutValueWithoutAChange) {
    QTest::qWait(20);
    EXPECT_EQ(SizeEdit.Text(), "4");
    EXPECT_EQ(NbrMovesEdit.Text(), "4");
    ExpectChanges(SizeLog, {});
    ExpectChanges(NbrMovesLog, {});
    EXPECT_EQ(SizeEdit.property("value").toInt(), 4);
    EXPECT_EQ(SizeEdit.property("minimum").toInt(), 2);
    EXPECT_EQ(SizeEdit.property("maximum").toInt(), 10);
}

TEST_F(SpinBoxWidgetTest, EditAtLeftButtonsAtRightEndUpAboveDown) {
    EXPECT_EQ(SizeEdit.sizeHint(), QSize(41, 22));
    QAbstractButton* up = UpButton(SizeEdit);
    QAbstractButton* down = DownButton(SizeEdit);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_NE(up, down);
    EXPECT_LT(up->geometry().bottom(), down->geometry().top());
    EXPECT_EQ(SizeEdit.childAt(4, 11), Editor(SizeEdit));
}

TEST_F(SpinBoxWidgetTest, ButtonsAndArrowKeysStepWithinTheBounds) {
    enum TAction { UpBtn, UpKey, DownBtn, DownKey };
    const struct {
        TIntSpinBox* Box;
        const char* Start;
        TAction Action;
        const char* Text;
        std::vector<std::int32_t> Changes;
    } cases[] = {
        {&SizeEdit, "10", UpBtn, "10", {}},
        {&SizeEdit, "10", UpKey, "10", {}},
        {&SizeEdit, "2", DownBtn, "2", {}},
        {&SizeEdit, "2", DownKey, "2", {}},
        {&SizeEdit, "4", UpBtn, "5", {5}},
        {&SizeEdit, "4", DownKey, "3", {3}},
        {&SizeEdit, "25", UpKey, "10", {10}}, // read unbounded, written bounded
        {&SizeEdit, "", UpBtn, "3", {3}},     // empty reads as MinValue
        {&SizeEdit, "010", DownBtn, "9", {9}},
        {&NbrMovesEdit, "0", DownBtn, "-1", {-1}},
        {&NbrMovesEdit, "0", DownKey, "-1", {-1}},
        {&NbrMovesEdit, "", DownKey, "-1", {-1}},
        {&NbrMovesEdit, "999", UpBtn, "1000", {1000}},
        {&NbrMovesEdit, "2147483647", UpBtn, "2147483647", {}},
        {&NbrMovesEdit, "2147483647", UpKey, "2147483647", {}},
        {&NbrMovesEdit, "-2147483648", DownBtn, "-2147483648", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Box->objectName().toStdString() + " at " + Quoted(QString(c.Start)) +
                     ", action " + std::to_string(c.Action));
        Type(*c.Box, c.Start);
        switch (c.Action) {
        case UpBtn:
        case DownBtn: {
            QAbstractButton* button = c.Action == UpBtn ? UpButton(*c.Box) : DownButton(*c.Box);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case UpKey:
        case DownKey:
            QTest::keyClick(c.Box, c.Action == UpKey ? Qt::Key_Up : Qt::Key_Down);
            break;
        }
        EXPECT_EQ(c.Box->Text(), c.Text);
        ExpectChanges(Log(*c.Box), c.Changes);
    }
}

TEST_F(SpinBoxWidgetTest, RefusedKeysBeepAndChangeNothing) {
    SizeEdit.setFocus();
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } refused[] = {
        {Qt::Key_A, Qt::NoModifier},      {Qt::Key_X, Qt::ShiftModifier},
        {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_Asterisk, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier},
    };
    int beeps = 0;
    for (const auto& r : refused) {
        SCOPED_TRACE(QKeySequence(r.Key | r.Modifiers).toString().toStdString());
        QTest::keyClick(&SizeEdit, r.Key, r.Modifiers);
        EXPECT_EQ(SizeLog.Beeps, ++beeps);
        EXPECT_EQ(SizeEdit.Text(), "4");
        EXPECT_EQ(SizeEdit.Value(), 4);
    }
    ExpectChanges(SizeLog, {});
}

TEST_F(SpinBoxWidgetTest, SignsDigitsAndSeparatorEnterAndEachRaisesAChange) {
    const QString typed = "+-0" + QLocale().decimalPoint() + "9";
    Type(SizeEdit, "");
    QTest::keyClicks(&SizeEdit, typed);
    EXPECT_EQ(SizeEdit.Text(), typed);
    EXPECT_EQ(SizeLog.Beeps, 0);
    // None of the texts on the way is a number, so each reads as MinValue.
    ExpectChanges(SizeLog, std::vector<std::int32_t>(static_cast<std::size_t>(typed.size()), 2));
}

TEST_F(SpinBoxWidgetTest, BackspaceAndDeleteEditAsInATextBox) {
    Type(NbrMovesEdit, "123");
    QTest::keyClick(&NbrMovesEdit, Qt::Key_Home);
    QTest::keyClick(&NbrMovesEdit, Qt::Key_Delete);
    QTest::keyClick(&NbrMovesEdit, Qt::Key_End);
    QTest::keyClick(&NbrMovesEdit, Qt::Key_Backspace);
    EXPECT_EQ(NbrMovesEdit.Text(), "2");
    EXPECT_EQ(NbrMovesLog.Beeps, 0);
    ExpectChanges(NbrMovesLog, {23, 2});
}

TEST_F(SpinBoxWidgetTest, TypingOneThenTabWritesTheNearerBound) {
    Before.setFocus();
    QTest::keyClick(&Before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &SizeEdit);
    QTest::keyClicks(&SizeEdit, "1");
    EXPECT_EQ(SizeEdit.Text(), "1");
    ExpectChanges(SizeLog, {1});

    QTest::keyClick(&SizeEdit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &NbrMovesEdit);
    EXPECT_EQ(SizeEdit.Text(), "2");
    ExpectChanges(SizeLog, {1, 2});
}

TEST_F(SpinBoxWidgetTest, LeavingCorrectsOnlyAValueOutsideTheBounds) {
    enum TLeave { Tab, Backtab, Click };
    const struct {
        TIntSpinBox* Box;
        const char* Typed;
        TLeave Leave;
        const char* Text;
        std::vector<std::int32_t> Changes;
    } cases[] = {
        {&SizeEdit, "25", Tab, "10", {10}},   {&SizeEdit, "0", Backtab, "2", {2}},
        {&SizeEdit, "-7", Click, "2", {2}},   {&SizeEdit, "11", Click, "10", {10}},
        {&SizeEdit, "7", Tab, "7", {}},       {&SizeEdit, "010", Tab, "010", {}},
        {&SizeEdit, "-", Tab, "-", {}}, // reads as MinValue, which is in bounds
        {&NbrMovesEdit, "-3", Tab, "-3", {}}, {&NbrMovesEdit, "99999", Click, "99999", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Box->objectName().toStdString() + " holding " + Quoted(QString(c.Typed)) +
                     ", leaving by " + std::to_string(c.Leave));
        Type(*c.Box, c.Typed);
        // Reading never applies the bounds.
        EXPECT_EQ(c.Box->Value(), ParseSpinText(QString(c.Typed)).value_or(c.Box->MinValue()));
        switch (c.Leave) {
        case Tab:
            QTest::keyClick(c.Box, Qt::Key_Tab);
            break;
        case Backtab:
            QTest::keyClick(c.Box, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Click:
            QTest::mouseClick(&After, Qt::LeftButton);
            break;
        }
        EXPECT_NE(QApplication::focusWidget(), c.Box);
        EXPECT_EQ(c.Box->Text(), c.Text);
        ExpectChanges(Log(*c.Box), c.Changes);
    }
}

TEST_F(SpinBoxWidgetTest, KeyboardEntrySelectsTheWholeText) {
    Type(SizeEdit, "+7");
    Before.setFocus();
    QTest::keyClick(&Before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &SizeEdit);
    EXPECT_EQ(Editor(SizeEdit)->selectedText(), "+7");

    Type(NbrMovesEdit, "-12");
    After.setFocus();
    QTest::keyClick(&After, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), &NbrMovesEdit);
    EXPECT_EQ(Editor(NbrMovesEdit)->selectedText(), "-12");
}

TEST_F(SpinBoxWidgetTest, PasteIsNotFilteredAndCutRaisesAChange) {
    QGuiApplication::clipboard()->setText("abc");
    for (TIntSpinBox* box : {&SizeEdit, &NbrMovesEdit}) {
        SCOPED_TRACE(box->objectName().toStdString());
        Type(*box, "4");
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->Text(), "abc");
        EXPECT_EQ(box->Value(), box->MinValue());
        EXPECT_EQ(Log(*box).Beeps, 0);
        ExpectChanges(Log(*box), {box->MinValue()});
    }

    NbrMovesEdit.setFocus();
    QTest::keyClick(&NbrMovesEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&NbrMovesEdit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(NbrMovesEdit.Text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
    ExpectChanges(NbrMovesLog, {0, 0});
}

TEST_F(SpinBoxWidgetTest, SystemWritesClampOrNotAndRewritingIsNoChange) {
    const struct {
        TIntSpinBox* Box;
        std::int32_t Value;
        const char* Text;
        bool Changed;
    } writes[] = {
        {&NbrMovesEdit, 16, "16", true}, {&NbrMovesEdit, 16, "16", false},
        {&NbrMovesEdit, -3, "-3", true}, {&NbrMovesEdit, Min32, "-2147483648", true},
        {&SizeEdit, 25, "10", true},     {&SizeEdit, 10, "10", false},
        {&SizeEdit, -5, "2", true},      {&SizeEdit, 4, "4", true},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.Box->objectName().toStdString() + " := " + std::to_string(w.Value));
        Log(*w.Box).Reset();
        w.Box->SetValue(w.Value);
        EXPECT_EQ(w.Box->Text(), w.Text);
        // A change announces the number just written.
        ExpectChanges(Log(*w.Box), w.Changed ? std::vector<std::int32_t>{std::stoi(w.Text)}
                                             : std::vector<std::int32_t>{});
    }
    EXPECT_TRUE(NbrMovesEdit.setProperty("value", 7));
    EXPECT_EQ(NbrMovesEdit.Text(), "7");
}

TEST_F(SpinBoxWidgetTest, HeldButtonRepeatsAfter400msThenEvery100ms) {
    QAbstractButton* up = UpButton(NbrMovesEdit);
    ASSERT_NE(up, nullptr);
    // The delays themselves are the button's; timing them here would only make the test
    // depend on the machine's load.
    EXPECT_TRUE(up->autoRepeat());
    EXPECT_EQ(up->autoRepeatDelay(), 400);
    EXPECT_EQ(up->autoRepeatInterval(), 100);
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_EQ(NbrMovesEdit.Value(), 5);
    // Held, it goes on stepping; released, it stops.
    EXPECT_TRUE(QTest::qWaitFor([&] { return NbrMovesEdit.Value() >= 7; }, 5000));
    QTest::mouseRelease(up, Qt::LeftButton);
    const std::int32_t released = NbrMovesEdit.Value();
    QTest::qWait(250);
    EXPECT_EQ(NbrMovesEdit.Value(), released);
}

} // namespace
