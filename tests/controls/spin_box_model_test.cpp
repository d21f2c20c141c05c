// The integer spin box's rules: its text rules, reading, writing, steps, refused typing, focus,
// change events and the buttons' repeat, all without a toolkit.
#include "SpinBoxModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// --- The text rules -------------------------------------------------------------------------

TEST(SpinTextRules, ParseReadsOnlyWholeDecimal32BitNumbers) {
    const struct {
        const char* Text;
        std::optional<std::int32_t> Value;
    } cases[] = {
        {" 7", 7},
        {"\t 007", 7},
        {"+3", 3},
        {"-0", 0},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"2147483647", Max32},
        {"2147483648", std::nullopt},
        {"-2147483648", Min32},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1x", std::nullopt},
        {"12 ", std::nullopt},
        {"1.0", std::nullopt},
        {"\u0663", std::nullopt},  // a digit, but not one of 0-9
        {"\u00a07", std::nullopt}, // a no-break space is no blank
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
        const char* Typed;
        const char* DecimalPoint;
        bool Accepted;
    } cases[] = {
        {"0123456789", ".", true},
        {"+", ".", true},
        {"-", ".", true},
        {".", ".", true},
        {",", ".", false},
        {",", ",", true},
        {".", ",", false},
        {"a", ".", false},
        {" ", ".", false},
        {"1a", ".", false},
        {"\u0663", ".", false},
        {"\u066b", "\u066b", true}, // a separator of two bytes
        {"\xd9", "\u066b", false},  // half of it
        {"1\u066b2", "\u066b", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Quoted(c.Typed) + " with separator " + Quoted(c.DecimalPoint));
        EXPECT_EQ(IsAcceptedTyping(c.Typed, c.DecimalPoint), c.Accepted);
    }
}

// --- The box --------------------------------------------------------------------------------

// A box as the window holds it, with everything it tells the front end written down in order:
// "write T" (the editor must show T), "notice B>A=V" (a screen reader's text and value),
// "change V" (OnChange, with the value read then), "beep", "timer MS".
struct TBox {
    TBox(std::int32_t minValue, std::int32_t maxValue) : Model(minValue, maxValue, 4, 1) {
        Model.OnTextWritten = [this](const std::string& text) { Log.push_back("write " + text); };
        Model.OnTextNotice = [this](const std::string& before, const std::string& after,
                                    std::int32_t value) {
            Log.push_back("notice " + before + ">" + after + "=" + std::to_string(value));
        };
        Model.OnChange = [this] { Log.push_back("change " + std::to_string(Model.Value())); };
        Model.Beep = [this] { Log.push_back("beep"); };
        Model.OnRepeatTimer = [this](std::int32_t ms) {
            Log.push_back("timer " + std::to_string(ms));
        };
    }
    // The player's editor replaces the text, then what that told is forgotten.
    void Hold(std::string_view text) {
        Model.EditText(text);
        Log.clear();
    }
    // Only the change events, as values.
    std::vector<std::string> Changes() const {
        std::vector<std::string> changes;
        for (const std::string& entry : Log) {
            if (entry.starts_with("change ")) {
                changes.push_back(entry.substr(7));
            }
        }
        return changes;
    }

    TSpinBoxModel Model;
    std::vector<std::string> Log;
};

// SizeEdit and NbrMovesEdit.
TBox SizeBox() {
    return {2, 10};
}
TBox NbrMovesBox() {
    return {0, 0};
}

TEST(SpinBoxModelTest, StartsAtItsValueBroughtWithinTheBoundsWithoutAChange) {
    const struct {
        std::int32_t MinValue, MaxValue, Value;
        const char* Text;
    } cases[] = {{2, 10, 4, "4"}, {2, 10, 25, "10"}, {2, 10, 1, "2"}, {0, 0, -9, "-9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TSpinBoxModel model(c.MinValue, c.MaxValue, c.Value, 1);
        int changes = 0;
        model.OnChange = [&] { ++changes; };
        EXPECT_EQ(model.Text(), c.Text);
        EXPECT_EQ(changes, 0);
    }
}

TEST(SpinBoxModelTest, AScreenReaderHearsTheBoundsOrTheWidestRangeOfABoxWithout) {
    const TSpinBoxModel size(2, 10, 4, 1);
    EXPECT_EQ(size.ShownMinValue(), 2);
    EXPECT_EQ(size.ShownMaxValue(), 10);
    const TSpinBoxModel moves(0, 0, 4, 1);
    EXPECT_EQ(moves.ShownMinValue(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(moves.ShownMaxValue(), std::numeric_limits<std::int32_t>::max());
}

TEST(SpinBoxModelTest, ReadingConvertsTheTextAndNeverAppliesTheBounds) {
    const struct {
        const char* Text;
        std::int32_t SizeValue, NbrMovesValue;
    } cases[] = {
        {"25", 25, 25}, {"1", 1, 1},   {"-7", -7, -7},       {" 010", 10, 10}, {"", 2, 0},
        {"-", 2, 0},    {"abc", 2, 0}, {"2147483648", 2, 0}, {"1.0", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Quoted(c.Text));
        TBox size = SizeBox();
        TBox moves = NbrMovesBox();
        size.Hold(c.Text);
        moves.Hold(c.Text);
        EXPECT_EQ(size.Model.Text(), c.Text);
        EXPECT_EQ(size.Model.Value(), c.SizeValue);
        EXPECT_EQ(moves.Model.Value(), c.NbrMovesValue);
    }
}

TEST(SpinBoxModelTest, WritesClampUnlessUnboundedAndRewritingTheShownTextIsNoChange) {
    TBox size = SizeBox();
    TBox moves = NbrMovesBox();
    const struct {
        TBox* Box;
        std::int32_t Value;
        std::vector<std::string> Log;
    } writes[] = {
        {&moves, 16, {"write 16", "notice 4>16=16", "change 16"}},
        {&moves, 16, {}},
        {&moves,
         Min32,
         {"write -2147483648", "notice 16>-2147483648=-2147483648", "change -2147483648"}},
        {&size, 25, {"write 10", "notice 4>10=10", "change 10"}},
        {&size, 10, {}},
        {&size, 11, {}}, // clamped to the 10 already shown
        {&size, -5, {"write 2", "notice 10>2=2", "change 2"}},
        {&size, 4, {"write 4", "notice 2>4=4", "change 4"}},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE((w.Box == &size ? "SizeEdit := " : "NbrMovesEdit := ") +
                     std::to_string(w.Value));
        w.Box->Log.clear();
        w.Box->Model.SetValue(w.Value);
        EXPECT_EQ(w.Box->Log, w.Log);
    }
    // A write over a text that reads the same but is spelt otherwise changes the text.
    size.Hold("04");
    size.Model.SetValue(4);
    EXPECT_EQ(size.Log, (std::vector<std::string>{"write 4", "notice 04>4=4", "change 4"}));
}

TEST(SpinBoxModelTest, ButtonsAndArrowKeysStepFromTheTextWithinTheBounds) {
    enum TAction { UpBtn, UpKey, DownBtn, DownKey };
    const struct {
        bool Size;
        const char* Start;
        TAction Action;
        const char* Text;
        std::vector<std::string> Changes;
    } cases[] = {
        {true, "10", UpBtn, "10", {}},
        {true, "10", UpKey, "10", {}},
        {true, "2", DownBtn, "2", {}},
        {true, "2", DownKey, "2", {}},
        {true, "4", UpBtn, "5", {"5"}},
        {true, "4", DownKey, "3", {"3"}},
        {true, "25", UpKey, "10", {"10"}}, // read unbounded, written bounded
        {true, "", UpBtn, "3", {"3"}},     // empty reads as MinValue
        {true, "010", DownBtn, "9", {"9"}},
        {true, "x", DownBtn, "2", {"2"}},
        {false, "0", DownBtn, "-1", {"-1"}},
        {false, "0", DownKey, "-1", {"-1"}},
        {false, "", DownKey, "-1", {"-1"}},
        {false, "999", UpBtn, "1000", {"1000"}},
        {false, "2147483647", UpBtn, "2147483647", {}},
        {false, "2147483647", UpKey, "2147483647", {}},
        {false, "-2147483648", DownBtn, "-2147483648", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Size ? "SizeEdit" : "NbrMovesEdit") + " at " + Quoted(c.Start) +
                     ", action " + std::to_string(c.Action));
        TBox box = c.Size ? SizeBox() : NbrMovesBox();
        box.Hold(c.Start);
        switch (c.Action) {
        case UpBtn:
            box.Model.Step(TSpinStep::Up);
            break;
        case DownBtn:
            box.Model.Step(TSpinStep::Down);
            break;
        case UpKey:
        case DownKey:
            EXPECT_TRUE(box.Model.Key(c.Action == UpKey ? TSpinKey::Up : TSpinKey::Down, false));
            break;
        }
        EXPECT_EQ(box.Model.Text(), c.Text);
        EXPECT_EQ(box.Changes(), c.Changes);
    }
}

TEST(SpinBoxModelTest, KeysTheBoxUsesUpItselfAndTheOnesItLeavesToTheEditor) {
    const struct {
        TSpinKey Key;
        bool Modified;
        bool UsedUp;
        std::vector<std::string> Log;
    } cases[] = {
        {TSpinKey::Up, false, true, {"write 5", "notice 4>5=5", "change 5"}},
        {TSpinKey::Down, false, true, {"write 3", "notice 4>3=3", "change 3"}},
        {TSpinKey::Up, true, false, {}}, // Shift+Up selects, Ctrl+Up moves: the editor's
        {TSpinKey::Down, true, false, {}},
        {TSpinKey::Enter, false, true, {"beep"}},
        {TSpinKey::Enter, true, true, {"beep"}},
        {TSpinKey::Other, false, false, {}},
        {TSpinKey::Other, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.Key)) +
                     (c.Modified ? " modified" : ""));
        TBox box = SizeBox();
        EXPECT_EQ(box.Model.Key(c.Key, c.Modified), c.UsedUp);
        EXPECT_EQ(box.Log, c.Log);
    }
}

TEST(SpinBoxModelTest, RefusedTypingBeepsAndChangesNothing) {
    const struct {
        const char* Typed;
        const char* DecimalPoint;
        bool Accepted;
    } cases[] = {
        {"a", ".", false}, {"X", ".", false}, {" ", ".", false}, {"*", ".", false},
        {",", ".", false}, {"7", ".", true},  {"+", ".", true},  {"-", ".", true},
        {".", ".", true},  {",", ",", true},  {".", ",", false}, {"\u066b", "\u066b", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Quoted(c.Typed) + " with separator " + Quoted(c.DecimalPoint));
        TBox box = SizeBox();
        box.Model.DecimalPoint = c.DecimalPoint;
        EXPECT_EQ(box.Model.Typed(c.Typed), c.Accepted);
        // Accepted typing changes the text only once the editor has inserted it.
        EXPECT_EQ(box.Log,
                  c.Accepted ? std::vector<std::string>{} : std::vector<std::string>{"beep"});
        EXPECT_EQ(box.Model.Text(), "4");
    }
}

TEST(SpinBoxModelTest, EveryEditOfTheEditorIsAChangeWhateverItHolds) {
    TBox box = SizeBox();
    // Typing "1", pasting letters (not filtered), a cut to nothing, typing "4" over a selected
    // "4", which the editor still reports.
    for (const char* text : {"1", "abc", "", "4", "4", "10"}) {
        box.Model.EditText(text);
    }
    EXPECT_EQ(box.Log, (std::vector<std::string>{"notice 4>1=1", "change 1", "notice 1>abc=2",
                                                 "change 2", "notice abc>=2", "change 2",
                                                 "notice >4=4", "change 4", "notice 4>4=4",
                                                 "change 4", "notice 4>10=10", "change 10"}));
}

TEST(SpinBoxModelTest, TheEditorShowingAWrittenTextTellsNothingMore) {
    TBox box = NbrMovesBox();
    // An editor that reports every text it is given, as Qt's line edit does.
    box.Model.OnTextWritten = [&](const std::string& text) {
        box.Log.push_back("write " + text);
        box.Model.EditText(text);
    };
    box.Model.SetValue(7);
    box.Model.Step(TSpinStep::Up);
    EXPECT_EQ(box.Log, (std::vector<std::string>{"write 7", "notice 4>7=7", "change 7", "write 8",
                                                 "notice 7>8=8", "change 8"}));
    // After the write, the same text from the editor is the player's again.
    box.Log.clear();
    box.Model.EditText("8");
    EXPECT_EQ(box.Changes(), std::vector<std::string>{"8"});
}

TEST(SpinBoxModelTest, AWriteFromAChangeHandlerIsToldInTheOrderShown) {
    TBox box = SizeBox();
    // A handler that corrects the text the player typed, as a game might.
    box.Model.OnChange = [&] {
        box.Log.push_back("change " + std::to_string(box.Model.Value()));
        if (box.Model.Value() == 1) {
            box.Model.SetValue(3);
        }
    };
    box.Model.EditText("1");
    EXPECT_EQ(box.Log, (std::vector<std::string>{"notice 4>1=1", "change 1", "write 3",
                                                 "notice 1>3=3", "change 3"}));
}

TEST(SpinBoxModelTest, LeavingWritesTheNearerBoundOnlyForAValueOutsideIt) {
    using enum TSpinFocusReason;
    const struct {
        bool Size;
        const char* Held;
        TSpinFocusReason Reason;
        const char* Text;
        std::vector<std::string> Changes;
    } cases[] = {
        {true, "25", Keyboard, "10", {"10"}},
        {true, "0", Keyboard, "2", {"2"}},
        {true, "-7", Mouse, "2", {"2"}},
        {true, "11", Other, "10", {"10"}},
        {true, "1", Popup, "1", {}}, // a popup or another window: still in the box
        {true, "7", Keyboard, "7", {}},
        {true, "010", Keyboard, "010", {}},
        {true, "-", Keyboard, "-", {}}, // reads as MinValue, which is in bounds
        {true, "", Mouse, "", {}},
        {false, "-3", Keyboard, "-3", {}},
        {false, "99999", Mouse, "99999", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Size ? "SizeEdit" : "NbrMovesEdit") + " holding " +
                     Quoted(c.Held) + ", reason " + std::to_string(static_cast<int>(c.Reason)));
        TBox box = c.Size ? SizeBox() : NbrMovesBox();
        box.Hold(c.Held);
        box.Model.FocusOut(c.Reason);
        EXPECT_EQ(box.Model.Text(), c.Text);
        EXPECT_EQ(box.Changes(), c.Changes);
    }
}

TEST(SpinBoxModelTest, TypingOneThenTabGivesOneThenTheLowerBound) {
    TBox box = SizeBox();
    EXPECT_TRUE(box.Model.FocusIn(TSpinFocusReason::Keyboard));
    ASSERT_TRUE(box.Model.Typed("1"));
    box.Model.EditText("1");
    box.Model.FocusOut(TSpinFocusReason::Keyboard);
    EXPECT_EQ(box.Model.Text(), "2");
    EXPECT_EQ(box.Changes(), (std::vector<std::string>{"1", "2"}));
}

TEST(SpinBoxModelTest, OnlyEnteringByKeyboardSelectsTheWholeText) {
    TBox box = SizeBox();
    EXPECT_TRUE(box.Model.FocusIn(TSpinFocusReason::Keyboard));
    EXPECT_FALSE(box.Model.FocusIn(TSpinFocusReason::Mouse));
    EXPECT_FALSE(box.Model.FocusIn(TSpinFocusReason::Popup));
    EXPECT_FALSE(box.Model.FocusIn(TSpinFocusReason::Other));
    EXPECT_TRUE(box.Log.empty());
}

// The held button: the ticks that the front end's timer delivers go in; the steps and the
// timer the model asks for come out.
TEST(SpinBoxModelTest, AHeldButtonStepsAtOnceThenAfter400msThenEvery100ms) {
    TBox box = NbrMovesBox();
    box.Model.PressButton(TSpinStep::Up);
    EXPECT_EQ(box.Log,
              (std::vector<std::string>{"timer 400", "write 5", "notice 4>5=5", "change 5"}));
    for (int tick = 6; tick <= 8; ++tick) {
        SCOPED_TRACE(tick);
        box.Log.clear();
        box.Model.RepeatTick();
        const std::string n = std::to_string(tick);
        std::string notice = "notice " + std::to_string(tick - 1);
        notice += ">" + n;
        notice += "=" + n;
        EXPECT_EQ(box.Log,
                  (std::vector<std::string>{"timer 100", "write " + n, notice, "change " + n}));
    }
    box.Log.clear();
    box.Model.ReleaseButton();
    EXPECT_EQ(box.Log, std::vector<std::string>{"timer 0"});
    // A tick already on its way when the button came up, and a second release, do nothing.
    box.Log.clear();
    box.Model.RepeatTick();
    box.Model.ReleaseButton();
    EXPECT_TRUE(box.Log.empty());
    EXPECT_EQ(box.Model.Text(), "8");
}

TEST(SpinBoxModelTest, ARepeatGoesOnAtABoundWithoutChangesAndPressingAgainWaitsAgain) {
    TBox box = SizeBox();
    box.Hold("9");
    box.Model.PressButton(TSpinStep::Up);
    box.Model.RepeatTick();
    box.Model.RepeatTick();
    // At 10 the repeats write the text already shown: no change, but the timer keeps running.
    EXPECT_EQ(box.Log, (std::vector<std::string>{"timer 400", "write 10", "notice 9>10=10",
                                                 "change 10", "timer 100", "timer 100"}));
    box.Model.ReleaseButton();
    // The other button, pressed next, starts from the delay again and steps its own way.
    box.Log.clear();
    box.Model.PressButton(TSpinStep::Down);
    box.Model.RepeatTick();
    EXPECT_EQ(box.Log,
              (std::vector<std::string>{"timer 400", "write 9", "notice 10>9=9", "change 9",
                                        "timer 100", "write 8", "notice 9>8=8", "change 8"}));
}

TEST(SpinBoxModelTest, AButtonReleasedByTheChangeHandlerOfItsStepStaysReleased) {
    TBox box = NbrMovesBox();
    box.Model.OnChange = [&] { box.Model.ReleaseButton(); };
    box.Model.PressButton(TSpinStep::Down);
    box.Model.RepeatTick();
    EXPECT_EQ(box.Model.Text(), "3");
    EXPECT_EQ(box.Log,
              (std::vector<std::string>{"timer 400", "write 3", "notice 4>3=3", "timer 0"}));
}

} // namespace
