// A seeded soak of the real main window: random mouse, key, wheel, clipboard and close input,
// some of it queued so that it runs between the steps of "Auto Solve", with the game's
// invariants checked after every event and between every two steps of a replay.
//
//   OBVERSO_SOAK_SEED=n    replays a run (the seed is printed at the start of every run)
//   OBVERSO_SOAK_EVENTS=n  the number of player actions to deliver (6000 unless set)
//   OBVERSO_SOAK_TRACE=1   prints every action as it is delivered, for a crash that leaves
//                          no report of its own
#include "BoardSize.h"
#include "DrawGrid.h"
#include "Form1.h"
#include "IntSpinBox.h"
#include "RandomSource.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr int DefaultEvents = 6000;
constexpr std::size_t RecentKept = 50;
// The grid's layout size, from which every board size is laid out.
constexpr int DesignGridSide = 265;
constexpr QPoint GridOrigin(256, 120);
constexpr int StatusBarHeight = 19;
// Queued input waiting to run; a queued "Auto Solve" adds its own, so this bounds the chain.
constexpr int MaxQueued = 40;
// A message box that three dismissals did not close is reported rather than waited on.
constexpr int DismissTries = 3;
constexpr int StallSeconds = 30;

const char* const PlayInstruction = "Click token to flip";
const char* const BuildInstruction =
    "Click to flip single tokens\nCaution - boards created in this manner may be unsovable!\n"
    "Press button again to re-enter play mode";

std::string Str(QPoint p) {
    return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
}

// Control characters show escaped, so that a pasted line break keeps the report to its lines.
std::string Str(const QString& text) {
    std::string out;
    for (const char c : text.toStdString()) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += c;
        }
    }
    return out;
}

std::string KeyName(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return Str(QKeySequence(QKeyCombination(modifiers, key)).toString());
}

std::string ModifierNames(Qt::KeyboardModifiers modifiers) {
    std::string names;
    for (const auto& [modifier, name] :
         {std::pair{Qt::ControlModifier, "Ctrl"}, std::pair{Qt::ShiftModifier, "Shift"},
          std::pair{Qt::AltModifier, "Alt"}}) {
        if (modifiers.testFlag(modifier)) {
            names += (names.empty() ? "" : "+") + std::string(name);
        }
    }
    return names;
}

// The window with the replay's 350 ms pause replaced by a hook: a soak needs thousands of
// steps, and the pause is where the game must be whole between two of them.
class TSoakForm : public TForm1 {
public:
    std::function<void()> OnPause;
    void Sleep(std::int32_t) override {
        if (OnPause) {
            OnPause();
        }
    }
};

// Sees every message box and context menu as it shows: both wait for the player, some in
// an event loop of their own, so the soak reads and closes them.
class TWindowWatch : public QObject {
public:
    std::function<void(QMessageBox&)> OnMessageBox;
    std::function<void(QMenu&)> OnMenu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched); box && OnMessageBox) {
                OnMessageBox(*box);
            } else if (auto* menu = qobject_cast<QMenu*>(watched); menu && OnMenu) {
                OnMenu(*menu);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The N x N tokens of a board, to compare boards and to see a board unchanged.
std::vector<char> Tokens(const TBoard& board) {
    std::vector<char> tokens;
    for (int row = 0; row < board.Size; ++row) {
        for (int col = 0; col < board.Size; ++col) {
            tokens.push_back(board.TokenColor(col, row));
        }
    }
    return tokens;
}

enum class TAction {
    ClickGrid,
    PressGrid,
    MovePointer,
    ReleasePointer,
    HoldBeyondEdge,
    DoubleClick,
    OtherButton,
    ClickAnywhere,
    Key,
    Button,
    SpinBox,
    Wheel,
    AutoSolve,
    Close,
    Resize,
};

struct TWeight {
    TAction Action;
    int TopLevel;
    int Queued;
};

// How often each kind of input comes, at the top level and queued inside "Auto Solve".
constexpr TWeight Weights[] = {
    {TAction::ClickGrid, 16, 18},    {TAction::PressGrid, 3, 3},      {TAction::MovePointer, 4, 3},
    {TAction::ReleasePointer, 3, 3}, {TAction::HoldBeyondEdge, 2, 1}, {TAction::DoubleClick, 3, 3},
    {TAction::OtherButton, 3, 2},    {TAction::ClickAnywhere, 4, 3},  {TAction::Key, 14, 10},
    {TAction::Button, 12, 16},       {TAction::SpinBox, 14, 12},      {TAction::Wheel, 6, 5},
    {TAction::AutoSolve, 10, 6},     {TAction::Close, 1, 2},          {TAction::Resize, 1, 0},
};

class TSoak;
TSoak* ActiveSoak = nullptr;

// The offscreen platform says so for every window feature it lacks; thousands of windows and
// boxes would bury the soak's own output.
QtMessageHandler PreviousHandler = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    PreviousHandler(type, context, message);
}

class TSoak {
public:
    TSoak(std::uint64_t seed, int events, bool trace)
        : Seed(seed), Target(events), Trace(trace), Rng(seed) {
        ActiveSoak = this;
        Watch.OnMessageBox = [this](QMessageBox& box) { MessageBoxShown(box); };
        Watch.OnMenu = [this](QMenu& menu) { MenuShown(menu); };
        // Every input returns at once; a run that stops moving waits on something no one
        // closes, and ends with its report instead of at the test's timeout.
        Watchdog.setInterval(1000);
        QObject::connect(&Watchdog, &QTimer::timeout, [this] { WatchProgress(); });
        Watchdog.start();
        qApp->installEventFilter(&Watch);
        QApplication::setQuitOnLastWindowClosed(false);
        PreviousHandler = qInstallMessageHandler(QuietOffscreen);
    }
    ~TSoak() {
        qInstallMessageHandler(PreviousHandler);
        qApp->removeEventFilter(&Watch);
        QApplication::setQuitOnLastWindowClosed(true);
        ActiveSoak = nullptr;
    }
    TSoak(const TSoak&) = delete;
    TSoak& operator=(const TSoak&) = delete;

    void Run() {
        OpenWindow();
        while (!Failed && Delivered < Target) {
            RandomAction(false);
            Drain();
            Check("after the event");
            if (!Failed) {
                AfterTopLevelEvent();
            }
        }
        if (Form) {
            ReleaseHeldButton();
            Form.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void PrintRecent() const {
        std::fprintf(stderr, "soak seed %llu, the last events, oldest first:\n",
                     static_cast<unsigned long long>(Seed));
        for (const std::string& line : Recent) {
            std::fprintf(stderr, "    %s\n", line.c_str());
        }
    }

    int Actions() const { return Delivered; }
    int Inputs() const { return InputEvents; }
    int Steps() const { return Pauses; }
    int Solves() const { return SolveClicks; }
    int Windows() const { return WindowsOpened; }
    int Boxes() const { return BoxesShown; }
    int Undisturbed() const { return UndisturbedSolves; }
    std::uint64_t Digest() const { return Hash; }

private:
    // ---------------------------------------------------------------------------------------
    // Randomness

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Rng); }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }
    template <class T, std::size_t N> const T& Pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(N) - 1))];
    }
    Qt::KeyboardModifiers RandomModifiers() {
        const int roll = Uniform(0, 19);
        if (roll < 12) {
            return Qt::NoModifier;
        }
        if (roll < 15) {
            return Qt::ControlModifier;
        }
        if (roll < 18) {
            return Qt::ShiftModifier;
        }
        return roll == 18 ? Qt::ControlModifier | Qt::ShiftModifier : Qt::AltModifier;
    }

    // ---------------------------------------------------------------------------------------
    // The window

    QWindow* Window() const { return Form->windowHandle(); }

    void OpenWindow() {
        Form = std::make_unique<TSoakForm>();
        Form->OnPause = [this] { ReplayPaused(); };
        // Runs after the window's own handler, so it counts the commands that have ended.
        QObject::connect(Form->SolveBtn, &QPushButton::clicked, Form.get(),
                         [this] { ++SolveClicks; });
        Form->move(0, 0);
        Form->show();
        ++WindowsOpened;
        CloseAsked = false;
        if (!QTest::qWaitForWindowExposed(Form.get()) || !QTest::qWaitForWindowActive(Form.get())) {
            Fail("when a window opened", "the window never became active");
            return;
        }
        // Start-up seeds the game from the time of day; the first "New random  board" makes the
        // boards follow the soak's seed from here on.
        ProgramRandom().Seed(Rng());
        Record("a new window; click \"New random  board\"");
        LeftClick(Form->NewBoardBtn, Form->NewBoardBtn->rect().center());
        Form->DrawGrid1->setFocus();
        Check("after the window opened");
    }

    void AfterTopLevelEvent() {
        Hash = Mix(Hash, static_cast<std::uint64_t>(BoardSize));
        Hash = Mix(Hash, static_cast<std::uint64_t>(Form->Game().CurrentMoveCount()));
        for (char token : Tokens(*Form->Game().CurrentBoard())) {
            Hash = Mix(Hash, static_cast<std::uint64_t>(token));
        }
        if (Form->isHidden()) {
            if (!CloseAsked) {
                Fail("after the event", "the window closed without a close request");
                return;
            }
            ReleaseHeldButton();
            Form.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            OpenWindow();
            return;
        }
        if (CloseAsked) {
            Fail("after the event",
                 "a close request made during \"Auto Solve\" was lost: the replay has ended and "
                 "the window is still open");
            return;
        }
        GiveBackActivation();
    }

    // A desktop activates the window again once a message box or a menu has gone; the
    // offscreen platform leaves it inactive, with no focus for the grid's wheel and keys.
    void GiveBackActivation() {
        if (QApplication::activeModalWidget() == nullptr &&
            QApplication::activePopupWidget() == nullptr && !Form->isActiveWindow()) {
            Form->activateWindow();
            QCoreApplication::processEvents();
        }
    }

    static std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
        return (hash ^ value) * 0x100000001b3ULL;
    }

    // Input can reach the window: it is open, the run goes on and no message box blocks it.
    bool Alive() const {
        return !Failed && Form && Form->isVisible() && QApplication::activeModalWidget() == nullptr;
    }

    // ---------------------------------------------------------------------------------------
    // Queued input, run inside the handling of pending messages

    void Enqueue(int count, bool waitForSolve) {
        const bool idle = Queued == 0;
        Queued = std::min(Queued + count, MaxQueued);
        WaitForSolve = WaitForSolve || waitForSolve;
        if (idle && Queued > 0) {
            PostLink();
        }
    }

    // One queued action per handling of pending messages: each posts the next before it runs,
    // so the next one runs at the next handling, which may be inside this one.
    void PostLink() {
        QTimer::singleShot(0, Form.get(), [this] { RunLink(); });
    }

    void RunLink() {
        if (Queued <= 0) {
            return;
        }
        if (Failed) {
            Queued = 0;
            return;
        }
        if (WaitForSolve) {
            // The input was queued for the coming "Auto Solve"; the press that starts it
            // handles messages too, before the command.
            if (!Form->Game().SolveRunning()) {
                PostLink();
                return;
            }
            WaitForSolve = false;
        }
        --Queued;
        if (Queued > 0) {
            PostLink();
        }
        if (Form->isHidden()) {
            Note("(the window has closed: queued input dropped)");
            return;
        }
        if (QApplication::activeModalWidget() != nullptr) {
            // The player's input meets the open message box, which takes it.
            Note("(a message box is open: queued input swallowed)");
            return;
        }
        GiveBackActivation();
        RandomAction(true);
        Check("after queued input");
    }

    void Drain() {
        // Whatever the input was queued for has run by now, or never came.
        WaitForSolve = false;
        for (int i = 0; i < 100000 && Queued > 0 && !Failed; ++i) {
            QCoreApplication::processEvents();
        }
        if (Queued > 0 && !Failed) {
            Fail("after the event", "queued input never ran");
        }
        QCoreApplication::processEvents();
    }

    // ---------------------------------------------------------------------------------------
    // Input, as the platform delivers it to the window

    QPoint ToWindow(const QWidget* widget, QPoint local) const {
        QPoint p = widget->mapTo(Form.get(), local);
        // QTest takes (0, 0) for "the window's centre".
        if (p.isNull()) {
            p = QPoint(1, 0);
        }
        return p;
    }

    QPoint RandomPointIn(const QWidget* widget) {
        return QPoint(Uniform(0, std::max(widget->width() - 1, 0)),
                      Uniform(0, std::max(widget->height() - 1, 0)));
    }

    // Anywhere in the window or a little beyond its left and top edges (QTest refuses points
    // beyond the right and bottom ones).
    QPoint RandomWindowPoint() {
        return ToWindow(Form.get(),
                        QPoint(Uniform(-40, Form->width() - 1), Uniform(-40, Form->height() - 1)));
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ++InputEvents;
        QTest::keyClick(Window(), key, modifiers);
    }

    void TypeChar(char c) {
        ++InputEvents;
        QTest::keyClick(Window(), c);
    }

    void ReleaseHeldButton() {
        if (!Held) {
            return;
        }
        Held = false;
        ++InputEvents;
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    }

    void LeftClick(const QWidget* widget, QPoint local,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (Held) {
            Record("release the held button first");
            ReleaseHeldButton();
            if (!Alive()) {
                return;
            }
        }
        ++InputEvents;
        QTest::mouseClick(Window(), Qt::LeftButton, modifiers, ToWindow(widget, local));
    }

    bool HasFocus(const QWidget* widget) const {
        const QWidget* focus = Form->focusWidget();
        return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
    }

    // Tabs to the control as the player would; jumps there when something on the way keeps
    // the focus (an open context menu, say).
    void FocusByTab(QWidget* widget) {
        const Qt::Key key = Chance(70) ? Qt::Key_Tab : Qt::Key_Backtab;
        for (int i = 0; i < 12 && Alive() && !HasFocus(widget); ++i) {
            Key(key);
        }
        if (Alive() && !HasFocus(widget)) {
            widget->setFocus(Qt::TabFocusReason);
        }
    }

    // ---------------------------------------------------------------------------------------
    // The actions

    void Record(const std::string& what) {
        ++Delivered;
        Note("#" + std::to_string(Delivered) +
             (Form && Form->Game().SolveRunning() ? " [in Auto Solve] " : " ") + what);
    }

    void Note(std::string line) {
        if (Trace) {
            std::fprintf(stderr, "soak %s\n", line.c_str());
            std::fflush(stderr);
        }
        Recent.push_back(std::move(line));
        if (Recent.size() > RecentKept) {
            Recent.pop_front();
        }
    }

    TAction PickAction(bool queued) {
        int total = 0;
        for (const TWeight& w : Weights) {
            total += queued ? w.Queued : w.TopLevel;
        }
        int roll = Uniform(0, total - 1);
        for (const TWeight& w : Weights) {
            roll -= queued ? w.Queued : w.TopLevel;
            if (roll < 0) {
                return w.Action;
            }
        }
        return TAction::ClickGrid;
    }

    void RandomAction(bool queued) {
        switch (PickAction(queued)) {
        case TAction::ClickGrid: {
            const QPoint p = RandomPointIn(Form->DrawGrid1);
            const Qt::KeyboardModifiers modifiers = Chance(10) ? RandomModifiers() : Qt::NoModifier;
            Record("left click on the grid at " + Str(p) +
                   (modifiers ? " with " + ModifierNames(modifiers) : ""));
            LeftClick(Form->DrawGrid1, p, modifiers);
            break;
        }
        case TAction::PressGrid: {
            if (Held) {
                ReleasePointer();
                break;
            }
            const QPoint p = RandomPointIn(Form->DrawGrid1);
            Record("press and hold the left button on the grid at " + Str(p));
            Held = true;
            ++InputEvents;
            QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier,
                              ToWindow(Form->DrawGrid1, p));
            break;
        }
        case TAction::MovePointer: {
            const bool onGrid = Chance(50);
            const QPoint p = onGrid ? ToWindow(Form->DrawGrid1, RandomPointIn(Form->DrawGrid1))
                                    : RandomWindowPoint();
            Record(std::string("move the pointer") + (Held ? " (button held)" : "") +
                   " to window " + Str(p));
            ++InputEvents;
            QTest::mouseMove(Window(), p);
            break;
        }
        case TAction::ReleasePointer:
            ReleasePointer();
            break;
        case TAction::HoldBeyondEdge: {
            const int steps = Uniform(1, 12);
            Record("the held pointer rests for " + std::to_string(steps) + " edge steps");
            for (int i = 0; i < steps; ++i) {
                Form->DrawGrid1->StepTowardsPointer();
            }
            break;
        }
        case TAction::DoubleClick: {
            const QWidget* over = Chance(80) ? static_cast<QWidget*>(Form->DrawGrid1) : Form.get();
            const QPoint p = over == Form.get() ? RandomWindowPoint() : RandomPointIn(over);
            Record(std::string("double click on ") +
                   (over == Form.get() ? "window " : "the grid at ") + Str(p));
            if (Held) {
                ReleaseHeldButton();
            }
            ++InputEvents;
            QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, ToWindow(over, p));
            break;
        }
        case TAction::OtherButton: {
            const Qt::MouseButton button = Chance(70) ? Qt::RightButton : Qt::MiddleButton;
            const bool onGrid = Chance(60);
            const QPoint p = onGrid ? ToWindow(Form->DrawGrid1, RandomPointIn(Form->DrawGrid1))
                                    : RandomWindowPoint();
            Record(std::string(button == Qt::RightButton ? "right" : "middle") +
                   " click at window " + Str(p));
            ++InputEvents;
            QTest::mouseClick(Window(), button, Qt::NoModifier, p);
            break;
        }
        case TAction::ClickAnywhere: {
            const QPoint p = RandomWindowPoint();
            Record("left click at window " + Str(p));
            LeftClick(Form.get(), p);
            break;
        }
        case TAction::Key:
            RandomKey();
            break;
        case TAction::Button:
            PressButton();
            break;
        case TAction::SpinBox:
            SpinBoxInput();
            break;
        case TAction::Wheel:
            Wheel();
            break;
        case TAction::AutoSolve:
            AutoSolve(queued);
            break;
        case TAction::Close:
            RequestClose();
            break;
        case TAction::Resize: {
            const QSize size =
                Chance(30) ? QSize(699, 452) : QSize(Uniform(699, 1000), Uniform(452, 700));
            Record("resize the window to " + std::to_string(size.width()) + "x" +
                   std::to_string(size.height()));
            Form->resize(size);
            break;
        }
        }
    }

    void ReleasePointer() {
        const QPoint p = Chance(60) ? ToWindow(Form->DrawGrid1, RandomPointIn(Form->DrawGrid1))
                                    : RandomWindowPoint();
        Record(std::string(Held ? "release the held button" : "release a button never pressed") +
               " at window " + Str(p));
        Held = false;
        ++InputEvents;
        QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, p);
    }

    void RandomKey() {
        static constexpr Qt::Key Navigation[] = {Qt::Key_Left,   Qt::Key_Right,   Qt::Key_Up,
                                                 Qt::Key_Down,   Qt::Key_Home,    Qt::Key_End,
                                                 Qt::Key_PageUp, Qt::Key_PageDown};
        static constexpr Qt::Key Others[] = {
            Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,     Qt::Key_Space,
            Qt::Key_Escape, Qt::Key_F2,      Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Insert,
            Qt::Key_A,      Qt::Key_F,       Qt::Key_V,      Qt::Key_X,         Qt::Key_Z,
            Qt::Key_0,      Qt::Key_1,       Qt::Key_5,      Qt::Key_9,         Qt::Key_Plus,
            Qt::Key_Minus,  Qt::Key_Period,  Qt::Key_Comma,  Qt::Key_Menu};
        const Qt::Key key = Chance(60) ? Pick(Navigation) : Pick(Others);
        const Qt::KeyboardModifiers modifiers = RandomModifiers();
        const QWidget* focus = Form->focusWidget();
        Record("key " + KeyName(key, modifiers) + " to " +
               (focus ? focus->metaObject()->className() : "nothing"));
        Key(key, modifiers);
    }

    void PressButton() {
        QPushButton* const buttons[] = {Form->NewBoardBtn, Form->ResetBtn, Form->ModeBtn,
                                        Form->New2Btn};
        QPushButton* button = Pick(buttons);
        if (Chance(60)) {
            const QPoint p = RandomPointIn(button);
            Record("click \"" + Str(button->text()) + "\" at " + Str(p));
            LeftClick(button, p);
            return;
        }
        static constexpr Qt::Key Keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
        const Qt::Key key = Pick(Keys);
        Record("tab to \"" + Str(button->text()) + "\" and press " + KeyName(key));
        FocusByTab(button);
        if (Alive()) {
            Key(key);
        }
    }

    void SpinBoxInput() {
        static constexpr const char* Typed[] = {
            "1",  "0",  "2",  "3",   "5",   "7",           "9",          "10",
            "11", "25", "-1", "-",   "+",   "+3",          "007",        "99999999999",
            " 4", "4a", "x",  "1.5", "1,5", "-2147483648", "2147483647", "2147483648"};
        static constexpr const char* Pasted[] = {
            "3",          "10",         "11",          "0",     "-5",  "+6", " 8",   "\t9",
            "",           "abc",        "99999999999", "1e1",   "0x5", "5 ", "12\n", "-2147483648",
            "2147483647", "2147483648", "\u0663",      "\uff16"};
        enum class TOp { Type, Empty, Backspace, Paste, Cut, StepKeys, StepButtons, PageKeys };
        static constexpr TOp Ops[] = {
            TOp::Type,        TOp::Type,        TOp::Type,    TOp::Empty,    TOp::Backspace,
            TOp::Paste,       TOp::Paste,       TOp::Cut,     TOp::StepKeys, TOp::StepKeys,
            TOp::StepButtons, TOp::StepButtons, TOp::PageKeys};

        TIntSpinBox* box = Chance(65) ? Form->SizeEdit : Form->NbrMovesEdit;
        auto* edit = box->findChild<QLineEdit*>();
        const auto arrows = box->findChildren<QToolButton*>();
        if (edit == nullptr || arrows.size() != 2) {
            Fail("in a spin box", "the spin box has no line edit and two arrow buttons");
            return;
        }
        const bool byClick = Chance(50);
        const QPoint clickAt = RandomPointIn(edit);
        const TOp op = Pick(Ops);
        std::string what = std::string(box == Form->SizeEdit ? "SizeEdit" : "NbrMovesEdit") +
                           " holding \"" + Str(box->Text()) + "\", entered by " +
                           (byClick ? "a click" : "Tab") + ": ";
        std::function<void()> perform;
        switch (op) {
        case TOp::Type: {
            const std::string text = Pick(Typed);
            what += "type \"" + text + "\"";
            perform = [this, text] {
                for (char c : text) {
                    if (!Alive()) {
                        return;
                    }
                    TypeChar(c);
                }
            };
            break;
        }
        case TOp::Empty: {
            const bool ctrlA = Chance(50);
            const Qt::Key erase = Chance(50) ? Qt::Key_Delete : Qt::Key_Backspace;
            what += std::string(ctrlA ? "Ctrl+A" : "Home, Shift+End") + ", then " + KeyName(erase);
            perform = [this, ctrlA, erase] {
                if (ctrlA) {
                    Key(Qt::Key_A, Qt::ControlModifier);
                } else {
                    Key(Qt::Key_Home);
                    if (Alive()) {
                        Key(Qt::Key_End, Qt::ShiftModifier);
                    }
                }
                if (Alive()) {
                    Key(erase);
                }
            };
            break;
        }
        case TOp::Backspace: {
            const int count = Uniform(1, 3);
            what += std::to_string(count) + " x Backspace";
            perform = [this, count] {
                for (int i = 0; i < count && Alive(); ++i) {
                    Key(Qt::Key_Backspace);
                }
            };
            break;
        }
        case TOp::Paste: {
            const QString text = QString::fromUtf8(Pick(Pasted));
            const bool selectAll = Chance(60);
            const bool shiftInsert = Chance(30);
            what += std::string(selectAll ? "Ctrl+A, " : "") + "paste \"" + Str(text) + "\" by " +
                    (shiftInsert ? "Shift+Insert" : "Ctrl+V");
            perform = [this, text, selectAll, shiftInsert] {
                QGuiApplication::clipboard()->setText(text);
                if (selectAll) {
                    Key(Qt::Key_A, Qt::ControlModifier);
                }
                if (Alive()) {
                    if (shiftInsert) {
                        Key(Qt::Key_Insert, Qt::ShiftModifier);
                    } else {
                        Key(Qt::Key_V, Qt::ControlModifier);
                    }
                }
            };
            break;
        }
        case TOp::Cut:
            what += "Ctrl+A, Ctrl+X";
            perform = [this] {
                Key(Qt::Key_A, Qt::ControlModifier);
                if (Alive()) {
                    Key(Qt::Key_X, Qt::ControlModifier);
                }
            };
            break;
        case TOp::StepKeys:
        case TOp::PageKeys: {
            const bool up = Chance(50);
            const int count = Uniform(1, 4);
            const Qt::Key key = op == TOp::PageKeys ? (up ? Qt::Key_PageUp : Qt::Key_PageDown)
                                                    : (up ? Qt::Key_Up : Qt::Key_Down);
            const Qt::KeyboardModifiers modifiers = Chance(15) ? RandomModifiers() : Qt::NoModifier;
            what += std::to_string(count) + " x " + KeyName(key, modifiers);
            perform = [this, count, key, modifiers] {
                for (int i = 0; i < count && Alive(); ++i) {
                    Key(key, modifiers);
                }
            };
            break;
        }
        case TOp::StepButtons: {
            // The arrows are created up first, then down.
            const bool up = Chance(50);
            QToolButton* arrow = arrows[up ? 0 : 1];
            const int count = Uniform(1, 4);
            what += std::to_string(count) + " x click the " + (up ? "up" : "down") + " arrow";
            perform = [this, arrow, count] {
                for (int i = 0; i < count && Alive(); ++i) {
                    LeftClick(arrow, RandomPointIn(arrow));
                }
            };
            break;
        }
        }
        Record(what);
        if (byClick) {
            LeftClick(edit, clickAt);
        } else {
            FocusByTab(box);
        }
        if (Alive()) {
            perform();
        }
    }

    void Wheel() {
        static constexpr int Deltas[] = {120,
                                         -120,
                                         240,
                                         -240,
                                         360,
                                         -360,
                                         60,
                                         -60,
                                         30,
                                         -30,
                                         1,
                                         -1,
                                         1200,
                                         -1200,
                                         0,
                                         std::numeric_limits<int>::max(),
                                         std::numeric_limits<int>::min()};
        const int delta = Pick(Deltas);
        const int direction = Uniform(0, 9);
        const QPoint angle = direction < 8    ? QPoint(0, delta)
                             : direction == 8 ? QPoint(delta, 0)
                                              : QPoint(delta, delta);
        const QPoint pixel = Chance(20) ? QPoint(0, Uniform(-50, 50)) : QPoint();
        const bool inverted = Chance(20);
        const Qt::KeyboardModifiers modifiers = Chance(15) ? RandomModifiers() : Qt::NoModifier;
        const Qt::MouseButtons buttons = Held ? Qt::LeftButton : Qt::NoButton;

        QList<QWidget*> widgets = Form->findChildren<QWidget*>();
        widgets.removeIf([](const QWidget* w) { return !w->isVisible(); });
        widgets.push_back(Form.get());
        QWidget* over = Chance(40) ? static_cast<QWidget*>(Form->DrawGrid1)
                                   : widgets[Uniform(0, static_cast<int>(widgets.size()) - 1)];
        const QPoint local = RandomPointIn(over);
        const bool toWindow = Chance(50);
        Record("wheel " + Str(angle) + (inverted ? " inverted" : "") + " " +
               (toWindow ? "through the window over " : "straight to ") +
               over->metaObject()->className() + " at " + Str(local));
        ++InputEvents;
        if (toWindow) {
            const QPoint p = over->mapTo(Form.get(), local);
            QWheelEvent event(p, Form->mapToGlobal(p), pixel, angle, buttons, modifiers,
                              Qt::NoScrollPhase, inverted);
            QCoreApplication::sendEvent(Window(), &event);
        } else {
            QWheelEvent event(local, over->mapToGlobal(local), pixel, angle, buttons, modifiers,
                              Qt::NoScrollPhase, inverted);
            QCoreApplication::sendEvent(over, &event);
        }
    }

    void RequestClose() {
        const bool running = Form->Game().SolveRunning();
        const bool byWindow = Chance(50);
        Record(std::string("ask the window to close, through ") +
               (byWindow ? "its platform window" : "QWidget::close"));
        ++InputEvents;
        CloseAsked = true;
        if (byWindow) {
            Window()->close();
        } else {
            Form->close();
        }
        if (running && Form->isHidden()) {
            Fail("after a close request", "the window closed while \"Auto Solve\" was running");
        } else if (!running && Form->isVisible()) {
            Fail("after a close request", "the window stayed open with no \"Auto Solve\" running");
        }
    }

    // ---------------------------------------------------------------------------------------
    // "Auto Solve"

    void AutoSolve(bool queued) {
        // Input queued now runs while the command handles messages: before its solve and
        // between the steps of its replay.
        const int queue = queued ? Uniform(0, 4) : Chance(35) ? 0 : Uniform(1, 12);
        const bool byMouse = Chance(60);
        static constexpr Qt::Key Keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
        const Qt::Key key = Pick(Keys);
        // Alone, the replay has a result of its own to check.
        const bool alone = !queued && queue == 0;
        Record("\"Auto Solve\" by " +
               (byMouse ? std::string("a click") : "Tab and " + KeyName(key)) + ", " +
               std::to_string(queue) + " more inputs queued");
        if (queue > 0) {
            Enqueue(queue, !queued);
        }
        QPushButton* solve = Form->SolveBtn;
        if (Held) {
            ReleaseHeldButton();
            if (!Alive()) {
                return;
            }
        }
        const int clicks = SolveClicks;
        std::vector<char> before;
        const auto takeSnapshot = [&] {
            MessagesSeen.clear();
            before = Tokens(*Form->Game().CurrentBoard());
        };
        if (byMouse) {
            // Pressing the button takes the focus, and a size box left out of bounds sets up
            // a new board then: the board to compare with is the one at the release.
            const QPoint p = ToWindow(solve, RandomPointIn(solve));
            ++InputEvents;
            QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, p);
            if (!Alive()) {
                return;
            }
            takeSnapshot();
            QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, p);
        } else {
            if (alone) {
                solve->setFocus(Qt::TabFocusReason);
            } else {
                FocusByTab(solve);
            }
            if (!Alive()) {
                return;
            }
            takeSnapshot();
            Key(key);
        }
        if (alone && SolveClicks == clicks + 1 && !Failed && Form->isVisible()) {
            ++UndisturbedSolves;
            CheckReplayResult(before);
        }
    }

    // What a replay that nothing disturbed leaves: the board cleared, the counter and the
    // list at the solution's length; or, with no solution, the board as it was.
    void CheckReplayResult(const std::vector<char>& before) {
        const TGame& game = Form->Game();
        const TBoard& board = *game.CurrentBoard();
        const QListWidget& list = *Form->ListBox1;
        const char* where = "after an undisturbed \"Auto Solve\"";
        if (game.InBuildMode()) {
            Fail(where, "the game is still in build mode");
            return;
        }
        const bool none = std::find(MessagesSeen.begin(), MessagesSeen.end(),
                                    "No solution found") != MessagesSeen.end();
        if (none) {
            if (list.count() != 0 || game.CurrentMoveCount() != 0 || Tokens(board) != before) {
                Fail(where, "with no solution the list, the counter or the board changed: " +
                                std::to_string(list.count()) + " lines, count " +
                                std::to_string(game.CurrentMoveCount()));
            }
            return;
        }
        static const QRegularExpression solved(QStringLiteral("^Solved in (\\d+) moves$"));
        const QRegularExpressionMatch match =
            list.count() > 0 ? solved.match(list.item(0)->text()) : QRegularExpressionMatch();
        if (!match.hasMatch()) {
            Fail(where, "the list does not begin with \"Solved in m moves\" and no message "
                        "said there was no solution");
            return;
        }
        const int m = match.captured(1).toInt();
        const std::vector<char> white(before.size(), 'W');
        if (Tokens(board) != white || game.CurrentMoveCount() != m || list.count() != m + 1 ||
            (m > 0 && list.currentRow() != m)) {
            Fail(where, "a replay of " + std::to_string(m) + " moves left the counter at " +
                            std::to_string(game.CurrentMoveCount()) + ", " +
                            std::to_string(list.count()) + " lines (current " +
                            std::to_string(list.currentRow()) + ") and a board " +
                            (Tokens(board) == white ? "" : "not ") + "all white");
        }
    }

    void ReplayPaused() {
        ++Pauses;
        Check("between two steps of \"Auto Solve\"");
        if (!Failed && Form->isHidden()) {
            Fail("between two steps of \"Auto Solve\"", "the window closed during the replay");
        }
    }

    // ---------------------------------------------------------------------------------------
    // Message boxes

    void MessageBoxShown(QMessageBox& box) {
        ++BoxesShown;
        const QString text = box.text();
        MessagesSeen.push_back(Str(text));
        Check("while a message box is open");
        static const QRegularExpression only(QStringLiteral("^Only (-?\\d+) moves found\\.$"));
        const QRegularExpressionMatch match = only.match(text);
        const int cells = BoardSize * BoardSize;
        if (text != QStringLiteral("No solution found") &&
            (!match.hasMatch() || match.captured(1).toInt() < 0 ||
             match.captured(1).toInt() > cells ||
             match.captured(1).toInt() == Form->NbrMovesEdit->Value())) {
            Fail("when a message box showed", "unexpected message \"" + Str(text) +
                                                  "\" with NbrMovesEdit at " +
                                                  std::to_string(Form->NbrMovesEdit->Value()));
        }
        QPointer<QMessageBox> guard(&box);
        QTimer::singleShot(0, &box, [this, guard] { Dismiss(guard, 1); });
    }

    void Dismiss(const QPointer<QMessageBox>& box, int attempt) {
        if (!box || !box->isVisible()) {
            return;
        }
        // A context menu left open takes the keys; the player closes it first.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            Note("(close the open context menu)");
            popup->close();
        }
        enum class TWay { Return, Space, Escape, ClickOk, CloseBox };
        static constexpr TWay Ways[] = {TWay::Return, TWay::Space, TWay::Escape, TWay::ClickOk,
                                        TWay::CloseBox};
        static constexpr const char* Names[] = {"Enter", "Space", "Esc", "a click on OK",
                                                "its close box"};
        const TWay way = Pick(Ways);
        Record("message box \"" + Str(box->text()) + "\": close by " +
               Names[static_cast<int>(way)]);
        ++InputEvents;
        QWindow* window = box->windowHandle();
        switch (way) {
        case TWay::Return:
            QTest::keyClick(window, Qt::Key_Return);
            break;
        case TWay::Space:
            QTest::keyClick(window, Qt::Key_Space);
            break;
        case TWay::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case TWay::ClickOk: {
            const QList<QAbstractButton*> buttons = box->buttons();
            if (buttons.size() == 1) {
                QAbstractButton* ok = buttons.front();
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                                  ok->mapTo(box.data(), ok->rect().center()));
            }
            break;
        }
        case TWay::CloseBox:
            window->close();
            break;
        }
        if (box && box->isVisible()) {
            if (attempt >= DismissTries) {
                Fail("with a message box open",
                     "the message box did not close on Enter, Space, Esc, OK or its close box");
                box->done(0);
                return;
            }
            QTimer::singleShot(0, box.data(), [this, box, attempt] { Dismiss(box, attempt + 1); });
        }
    }

    void MenuShown(QMenu& menu) {
        QPointer<QMenu> guard(&menu);
        QTimer::singleShot(0, &menu, [this, guard] { CloseMenu(guard, 1); });
    }

    // A context menu (of a text box or a scroll bar) goes as the player would let it go: Esc,
    // a click on one of its entries, or a click elsewhere in the window.
    void CloseMenu(const QPointer<QMenu>& menu, int attempt) {
        if (!menu || !menu->isVisible()) {
            return;
        }
        QList<QAction*> entries = menu->actions();
        entries.removeIf([](const QAction* a) {
            return a->isSeparator() || !a->isVisible() || !a->isEnabled();
        });
        const int way = attempt >= DismissTries ? -1 : Uniform(0, 9);
        ++InputEvents;
        if (way < 0) {
            Note("(the context menu stays open: close it)");
            menu->close();
            return;
        }
        if (way < 4 || !Form || !Form->isVisible()) {
            Record("context menu: Esc");
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
        } else if (way < 8 && !entries.isEmpty()) {
            QAction* entry = entries[Uniform(0, static_cast<int>(entries.size()) - 1)];
            Record("context menu: choose \"" + Str(entry->text().remove(QLatin1Char('&'))) + "\"");
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(entry).center());
        } else {
            const QPoint p = RandomWindowPoint();
            Record("context menu: click the window at " + Str(p) + " instead");
            QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, p);
        }
        if (menu && menu->isVisible()) {
            QTimer::singleShot(0, menu.data(),
                               [this, menu, attempt] { CloseMenu(menu, attempt + 1); });
        }
    }

    void WatchProgress() {
        if (Delivered != LastProgress) {
            LastProgress = Delivered;
            StalledSeconds = 0;
            return;
        }
        if (++StalledSeconds < StallSeconds || Failed) {
            return;
        }
        Fail("by the watchdog", "no input has gone through for " + std::to_string(StallSeconds) +
                                    " s: something waits that nothing closes");
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    }

    // ---------------------------------------------------------------------------------------
    // Invariants

    void Check(const char* where) {
        if (Failed || !Form) {
            return;
        }
        const std::string broken = BrokenInvariant();
        if (!broken.empty()) {
            Fail(where, broken);
        }
    }

    std::string BrokenInvariant() const {
        TSoakForm& form = *Form;
        const TGame& game = form.Game();
        if (Form1 != &form) {
            return "the global Form1 does not refer to the window";
        }
        const TBoard* board = game.CurrentBoard();
        const TBoard* start = game.CurrentStartBoard();
        if (board == nullptr || start == nullptr) {
            return "a board is missing";
        }
        const std::int32_t n = BoardSize;
        if (n < TBoard::MinSize || n > TBoard::MaxSize) {
            return "BoardSize is " + std::to_string(n);
        }
        if (board->Size != n || start->Size != n) {
            return "the boards have sizes " + std::to_string(board->Size) + " and " +
                   std::to_string(start->Size) + " with BoardSize " + std::to_string(n);
        }
        const TDrawGrid& grid = *form.DrawGrid1;
        if (grid.ColCount() != n || grid.RowCount() != n) {
            return "the grid has " + std::to_string(grid.ColCount()) + " x " +
                   std::to_string(grid.RowCount()) + " cells for a board of " + std::to_string(n);
        }
        if (grid.Col() < 0 || grid.Col() >= n || grid.Row() < 0 || grid.Row() >= n) {
            return "the grid's current cell " + std::to_string(grid.Col()) + "," +
                   std::to_string(grid.Row()) + " lies outside the board";
        }
        const int w = grid.DefaultColWidth();
        const int h = grid.DefaultRowHeight();
        const QSize fitted(n * w + (n - 1) + 4, n * h + (n - 1) + 4);
        if (w != DesignGridSide / n - 2 || h != DesignGridSide / n - 2 || grid.size() != fitted ||
            grid.pos() != GridOrigin) {
            return "the grid is not fitted to its cells: " + std::to_string(grid.width()) + "x" +
                   std::to_string(grid.height()) + " at " + Str(grid.pos()) + " with cells " +
                   std::to_string(w) + "x" + std::to_string(h) + " for a board of " +
                   std::to_string(n);
        }
        for (const TBoard* b : {board, start}) {
            for (int i = 0; i < TBoard::StoreSide; ++i) {
                if (b->Cells[TBoard::MaxSize][i] != 0 || b->Cells[i][TBoard::MaxSize] != 0) {
                    return "a cell with an index of 10 was turned";
                }
                for (int j = 0; j < TBoard::StoreSide; ++j) {
                    if (b->Cells[i][j] > 1) {
                        return "a cell holds " + std::to_string(b->Cells[i][j]);
                    }
                }
            }
        }
        const std::int32_t count = game.CurrentMoveCount();
        if (count < 0) {
            return "MoveCount is " + std::to_string(count);
        }
        if (form.MovesLbl->isHidden() ||
            form.MovesLbl->text() != "Moves: " + QString::number(count)) {
            return "the counter label shows \"" + Str(form.MovesLbl->text()) +
                   "\" with MoveCount " + std::to_string(count);
        }
        const bool build = game.InBuildMode();
        if (form.ModeBtn->text() != (build ? "Enter Play mode" : "Enter Build mode") ||
            form.Instruction->text() != (build ? BuildInstruction : PlayInstruction)) {
            return std::string("the captions do not match ") + (build ? "build" : "play") +
                   " mode: \"" + Str(form.ModeBtn->text()) + "\"";
        }
        if (build && Tokens(*start) != Tokens(*board)) {
            return "in build mode StartBoard differs from Board";
        }
        const std::int32_t typed = form.SizeEdit->Value();
        if (typed >= TBoard::MinSize && typed <= TBoard::MaxSize && typed != n) {
            return "SizeEdit holds " + std::to_string(typed) + " but the board has size " +
                   std::to_string(n);
        }
        if (!game.SolveRunning() && QGuiApplication::overrideCursor() != nullptr) {
            return "the hourglass cursor is still up with no \"Auto Solve\" running";
        }
        const QRect bar(0, form.height() - StatusBarHeight, form.width(), StatusBarHeight);
        if (form.StatusBar1->geometry() != bar) {
            return "the status bar is not along the bottom edge";
        }
        return {};
    }

    void Fail(const char* where, const std::string& what) {
        if (Failed) {
            return;
        }
        Failed = true;
        Queued = 0;
        std::ostringstream out;
        out << what << "\n  found " << where << ", at event #" << Delivered << " of seed " << Seed
            << "\n  replay: OBVERSO_SOAK_SEED=" << Seed << " OBVERSO_SOAK_EVENTS=" << Delivered
            << "\n  the last events, oldest first:\n";
        for (const std::string& line : Recent) {
            out << "    " << line << "\n";
        }
        ADD_FAILURE() << out.str();
    }

    const std::uint64_t Seed;
    const int Target;
    const bool Trace;
    std::mt19937_64 Rng;
    TWindowWatch Watch;
    QTimer Watchdog;
    int LastProgress = -1;
    int StalledSeconds = 0;
    std::unique_ptr<TSoakForm> Form;

    std::deque<std::string> Recent;
    std::vector<std::string> MessagesSeen;
    bool Failed = false;
    bool Held = false;
    bool CloseAsked = false;
    int Queued = 0;
    bool WaitForSolve = false;

    int Delivered = 0;
    int InputEvents = 0;
    int Pauses = 0;
    int SolveClicks = 0;
    int WindowsOpened = 0;
    int BoxesShown = 0;
    int UndisturbedSolves = 0;
    std::uint64_t Hash = 0xcbf29ce484222325ULL;
};

// A crash ends the process before any check can report: print the road that led to it. Not
// async-signal-safe, but the process is lost anyway. Under the sanitizers their own report
// and death callback take the faults; only an abort (a failed assert) comes here.
void PrintRecentOnDeath() {
    if (ActiveSoak != nullptr) {
        ActiveSoak->PrintRecent();
    }
}

extern "C" void PrintRecentOnSignal(int signal) {
    PrintRecentOnDeath();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

class TCrashReport {
public:
    TCrashReport() {
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(PrintRecentOnDeath);
        Signals = {SIGABRT};
#else
        Signals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
#endif
        for (int signal : Signals) {
            Previous.push_back(std::signal(signal, PrintRecentOnSignal));
        }
    }
    ~TCrashReport() {
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(nullptr);
#endif
        for (std::size_t i = 0; i < Signals.size(); ++i) {
            std::signal(Signals[i], Previous[i]);
        }
    }
    TCrashReport(const TCrashReport&) = delete;
    TCrashReport& operator=(const TCrashReport&) = delete;

private:
    std::vector<int> Signals;
    std::vector<void (*)(int)> Previous;
};

std::optional<std::uint64_t> EnvNumber(const char* name, bool& bad) {
    const QByteArray text = qgetenv(name);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = text.trimmed().toULongLong(&ok, 0);
    if (!ok) {
        bad = true;
        return std::nullopt;
    }
    return value;
}

// Found by the soak (seed 2, event 1357): input that "Auto Solve" handles before its solve
// enters build mode and turns a token; the solve then takes the built board and the replay
// plays counted moves on Board alone, still in build mode.
TEST(Soak, BuildModeEnteredBeforeTheSolveDoesNotOutliveAutoSolve) {
    TSoakForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.SizeEdit->SetValue(3); // every 3 x 3 board has a solution
    ASSERT_EQ(BoardSize, 3);
    QTimer::singleShot(0, &form, [&form] {
        QTest::mouseClick(form.ModeBtn, Qt::LeftButton);
        const TCellRect cell = form.DrawGrid1->CellRect(1, 1);
        QTest::mouseClick(form.DrawGrid1, Qt::LeftButton, Qt::NoModifier,
                          form.DrawGrid1->ClientRect().topLeft() +
                              QPoint(cell.Left + cell.Width() / 2, cell.Top + cell.Height() / 2));
    });
    QTest::mouseClick(form.SolveBtn, Qt::LeftButton);

    const TGame& game = form.Game();
    const std::vector<char> built = Tokens(*game.CurrentStartBoard());
    ASSERT_EQ(std::count(built.begin(), built.end(), 'B'), 1) << "the input did not run first";
    EXPECT_FALSE(game.InBuildMode());
    if (game.InBuildMode()) {
        EXPECT_EQ(Tokens(*game.CurrentBoard()), built);
    }
}

TEST(Soak, RandomInputNeverBreaksTheGame) {
    bool bad = false;
    const std::optional<std::uint64_t> seedSetting = EnvNumber("OBVERSO_SOAK_SEED", bad);
    const std::optional<std::uint64_t> eventsSetting = EnvNumber("OBVERSO_SOAK_EVENTS", bad);
    ASSERT_FALSE(bad) << "OBVERSO_SOAK_SEED and OBVERSO_SOAK_EVENTS take whole numbers";
    ASSERT_TRUE(!eventsSetting || (*eventsSetting > 0 && *eventsSetting <= 100'000'000));
    const std::uint64_t seed = seedSetting.value_or(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const int events = eventsSetting ? static_cast<int>(*eventsSetting) : DefaultEvents;
    const bool trace = qEnvironmentVariableIntValue("OBVERSO_SOAK_TRACE") != 0;
    std::printf("soak seed %llu, %d events (replay: OBVERSO_SOAK_SEED=%llu)\n",
                static_cast<unsigned long long>(seed), events,
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);

    TSoak soak(seed, events, trace);
    {
        const TCrashReport crashReport;
        soak.Run();
    }
    std::printf("soak: %d actions (%d input events), %d solves (%d undisturbed), %d replay "
                "steps, %d message boxes, %d windows; digest %016llx\n",
                soak.Actions(), soak.Inputs(), soak.Solves(), soak.Undisturbed(), soak.Steps(),
                soak.Boxes(), soak.Windows(), static_cast<unsigned long long>(soak.Digest()));
}

} // namespace
