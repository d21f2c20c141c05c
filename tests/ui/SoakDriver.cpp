// The soak's random player: mouse, key, wheel, clipboard, undo and redo, board code, resize and
// close input delivered to the main window as the platform would, some of it queued so that it runs
// between the steps of "Auto Solve", with the window's invariants checked after every event and
// every replay step.
#include "SoakDriver.h"

#include "WindowInvariants.h"

#include "BoardCode.h"
#include "BoardSize.h"
#include "DrawGrid.h"
#include "Form1.h"
#include "GameTexts.h"
#include "IntSpinBox.h"
#include "RandomSource.h"
#include "SavedGame.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using WindowInvariants::Tokens;

constexpr std::size_t RecentKept = 50;
// Queued input waiting to run; a queued "Auto Solve" adds its own, so this bounds the chain.
constexpr int MaxQueued = 40;
// A message box that three dismissals did not close is reported rather than waited on.
constexpr int DismissTries = 3;
constexpr int StallSeconds = 30;
constexpr std::uint64_t FnvBasis = 0xcbf29ce484222325ULL;
constexpr std::uint64_t FnvPrime = 0x100000001b3ULL;

std::string Str(QPoint p) {
    return WindowInvariants::Printable(p);
}

// Control characters show escaped, so that a pasted line break keeps the report to its lines.
std::string Str(const QString& text) {
    return WindowInvariants::Printable(text);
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
//
// It also holds back the ticks of the grid's edge timer: how many would come between two
// inputs depends on the wall clock, and a run must feed the same inputs every time. The
// held pointer's steps come from the soak's own "edge steps" instead.
class TWindowWatch : public QObject {
public:
    std::function<void(QMessageBox&)> OnMessageBox;
    std::function<void(QMenu&)> OnMenu;
    const TDrawGrid* Grid = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && Grid != nullptr && IsMemberOfGrid(watched)) {
            return true;
        }
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched); box && OnMessageBox) {
                OnMessageBox(*box);
            } else if (auto* menu = qobject_cast<QMenu*>(watched); menu && OnMenu) {
                OnMenu(*menu);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The edge timer is a member of the grid with no parent, so it is known by its address.
    bool IsMemberOfGrid(const QObject* object) const {
        const auto at = reinterpret_cast<std::uintptr_t>(object);
        const auto grid = reinterpret_cast<std::uintptr_t>(Grid);
        return qobject_cast<const QTimer*>(object) != nullptr && at > grid &&
               at < grid + sizeof(TDrawGrid);
    }
};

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
    History,
    BoardCode,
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
    {TAction::History, 8, 6},        {TAction::BoardCode, 6, 4},
};

// The offscreen platform says so for every window feature it lacks; thousands of windows and
// boxes would bury the soak's own output.
QtMessageHandler PreviousHandler = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    PreviousHandler(type, context, message);
}

TSoakRun* ActiveSoak = nullptr;

} // namespace

class TSoakRun {
public:
    TSoakRun(std::uint64_t seed, int events, bool trace)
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
    ~TSoakRun() {
        qInstallMessageHandler(PreviousHandler);
        qApp->removeEventFilter(&Watch);
        QApplication::setQuitOnLastWindowClosed(true);
        ActiveSoak = nullptr;
    }
    TSoakRun(const TSoakRun&) = delete;
    TSoakRun& operator=(const TSoakRun&) = delete;

    void Run() {
        // What an earlier run in this process left on the clipboard would reach Ctrl+V here.
        QGuiApplication::clipboard()->clear();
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
            CloseWindow();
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
    std::uint64_t InputDigest() const { return InputHash; }
    std::uint64_t StateDigest() const { return Hash; }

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

    void CloseWindow() {
        Watch.Grid = nullptr;
        Form.reset();
    }

    void OpenWindow() {
        Form = std::make_unique<TSoakForm>();
        Watch.Grid = Form->DrawGrid1;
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
        // Undo would bring back the board of the time of day: the game forgets it, so that a
        // run is the same every time.
        TSavedGame fresh;
        fresh.Now = Form->Game().Snapshot();
        Form->Game().RestoreGame(fresh);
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
            CloseWindow();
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
        return (hash ^ value) * FnvPrime;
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
        for (const char c : line) {
            InputHash = Mix(InputHash, static_cast<unsigned char>(c));
        }
        InputHash = Mix(InputHash, '\n');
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
            QPoint p = over == Form.get() ? RandomWindowPoint() : RandomPointIn(over);
            // A text box takes a click that follows a double click in time as a triple click.
            // At the top level that time is waited out below; queued input cannot wait inside
            // the command, so its double click goes to the grid instead.
            const bool onText =
                qobject_cast<QLineEdit*>(Form->childAt(ToWindow(over, p))) != nullptr;
            if (onText && queued) {
                over = Form->DrawGrid1;
                p = RandomPointIn(over);
            }
            Record(std::string("double click on ") +
                   (over == Form.get() ? "window " : "the grid at ") + Str(p));
            if (Held) {
                ReleaseHeldButton();
            }
            ++InputEvents;
            QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, ToWindow(over, p));
            if (onText && !queued && Alive()) {
                QTest::qWait(QApplication::doubleClickInterval() + 50);
            }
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
        case TAction::History:
            HistoryInput(queued);
            break;
        case TAction::BoardCode:
            BoardCodeInput(queued);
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

    // ---------------------------------------------------------------------------------------
    // Undo, redo and board codes, by their keys or the window's context menu

    // A spin box or the help text, which keeps those keys for its own text.
    bool InText(const QWidget* widget) const {
        for (const QWidget* text : {static_cast<const QWidget*>(Form->SizeEdit),
                                    static_cast<const QWidget*>(Form->NbrMovesEdit),
                                    static_cast<const QWidget*>(Form->Memo1)}) {
            if (widget != nullptr && (widget == text || text->isAncestorOf(widget))) {
                return true;
            }
        }
        return false;
    }

    // Mostly the player takes the focus out of a text first, so that the keys reach the game.
    // Answers whether the key's effect can be checked as soon as it returns: it reaches the
    // window's own keys, and no queued input runs while the key is delivered (QTest handles
    // pending events then, and inside "Auto Solve" those are more of the player's input).
    bool FocusForBoardKeys(bool queued) {
        if (InText(Form->focusWidget()) && Chance(75)) {
            static constexpr int Targets = 3;
            QWidget* const targets[Targets] = {Form->DrawGrid1, Form->ListBox1, Form->ResetBtn};
            FocusByTab(targets[Uniform(0, Targets - 1)]);
        }
        return !queued && Queued == 0 && Alive() && QApplication::activePopupWidget() == nullptr &&
               Form->isActiveWindow() && !InText(Form->focusWidget());
    }

    // Opens the window's menu as the player would, to choose one of its entries.
    void ChooseFromMenu(int entry) {
        WantedEntry = entry;
        const bool onGrid = Chance(70);
        const QPoint p = onGrid ? ToWindow(Form->DrawGrid1, RandomPointIn(Form->DrawGrid1))
                                : ToWindow(Form->ResetBtn, RandomPointIn(Form->ResetBtn));
        if (Held) {
            ReleaseHeldButton();
            if (!Alive()) {
                return;
            }
        }
        ++InputEvents;
        QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, p);
        // The menu has shown by now, if at all.
        WantedEntry = -1;
    }

    struct TGameState {
        std::string Code;
        std::int32_t Count = 0;
        bool Build = false;
        bool operator==(const TGameState&) const = default;
    };
    TGameState State() const {
        return {Form->Game().CurrentBoardCode(), Form->Game().CurrentMoveCount(),
                Form->Game().InBuildMode()};
    }

    void HistoryInput(bool queued) {
        const bool redo = Chance(40);
        if (Chance(25)) {
            Record(std::string(redo ? "redo" : "undo") + " from the context menu");
            ChooseFromMenu(redo ? 1 : 0);
            return;
        }
        static constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const bool byY = Chance(50);
        const Qt::Key key = redo && byY ? Qt::Key_Y : Qt::Key_Z;
        const Qt::KeyboardModifiers modifiers = redo && !byY ? CtrlShift : Qt::ControlModifier;
        const bool roundTrip = Chance(30);
        Record("key " + KeyName(key, modifiers) + (roundTrip ? " and back" : "") + " to " +
               (Form->focusWidget() ? Form->focusWidget()->metaObject()->className() : "nothing"));
        const bool reaches = FocusForBoardKeys(queued);
        if (!Alive()) {
            return;
        }
        const bool acts = reaches && (redo ? Form->Game().CanRedo() : Form->Game().CanUndo());
        const TGameState before = State();
        Key(key, modifiers);
        if (!acts || !Alive()) {
            return;
        }
        if (redo ? !Form->Game().CanUndo() : !Form->Game().CanRedo()) {
            Fail("after undo or redo", std::string("nothing to ") + (redo ? "undo" : "redo") +
                                           " after a " + (redo ? "redo" : "undo"));
            return;
        }
        if (roundTrip) {
            // Back by the other key: the game is where it was before.
            Key(redo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
            if (Alive() && State() != before) {
                Fail("after undo and redo", "the game is not back where it was: \"" + State().Code +
                                                "\", count " + std::to_string(State().Count) +
                                                ", was \"" + before.Code + "\", count " +
                                                std::to_string(before.Count));
            }
        }
    }

    // A code for the clipboard: a good one, as a player may paste it, or one of many bad ones.
    QString RandomCode(bool good) {
        const std::int32_t size = Uniform(TBoard::MinSize, TBoard::MaxSize);
        TTokenBits black;
        for (std::int32_t i = 0; i < size * size; ++i) {
            black.Set(static_cast<std::size_t>(i), Chance(50));
        }
        std::string code = BoardCode(size, black);
        if (good) {
            if (Chance(20)) {
                std::transform(code.begin(), code.end(), code.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            }
            if (Chance(15)) {
                code = "https://obverso.example/play#" + code;
            }
            if (Chance(20)) {
                code = " \t" + code + "\n";
            }
            return QString::fromStdString(code);
        }
        static constexpr const char* Bad[] = {
            "",       "-",      "4",      "4-", "1-0",    "11-0",        "4-80000", "4-800",
            "4-80 0", "4-8g00", "x-8000", "#",  "4-+800", "\u0664-8000", "2-f#",
        };
        switch (Uniform(0, 5)) {
        case 0:
            return QString::fromUtf8(Pick(Bad));
        case 1:
            code.pop_back();
            break;
        case 2:
            code += Chance(50) ? "0" : " 0";
            break;
        case 3:
            code[static_cast<std::size_t>(Uniform(2, static_cast<int>(code.size()) - 1))] =
                Chance(50) ? 'g' : ' ';
            break;
        case 4:
            // A bit after the last token, where the tokens do not fill the last digit.
            code.back() = code.back() == '0' ? '1' : '3';
            break;
        default:
            code = std::string(static_cast<std::size_t>(Uniform(130, 3000)), '0');
            break;
        }
        return QString::fromStdString(code);
    }

    void BoardCodeInput(bool queued) {
        const int op = Uniform(0, 9);
        const bool copy = op < 3;
        const bool byMenu = Chance(20);
        QString text;
        if (!copy) {
            text = RandomCode(op < 7);
            QGuiApplication::clipboard()->setText(text);
        }
        const TBoardCodeReading reading = WindowInvariants::ReadCode(text);
        Record(std::string(copy ? "copy the board" : "open the board \"" + Str(text) + "\"") +
               (byMenu ? " from the context menu" : " by its key"));
        if (byMenu) {
            ChooseFromMenu(copy ? 2 : 3);
            return;
        }
        const bool reaches = FocusForBoardKeys(queued);
        if (!Alive()) {
            return;
        }
        const TGameState before = State();
        const int boxes = BoxesShown;
        Key(copy ? Qt::Key_C : Qt::Key_V, Qt::ControlModifier);
        if (!reaches || Failed || !Form || Form->isHidden()) {
            return;
        }
        if (copy) {
            if (QGuiApplication::clipboard()->text().toStdString() != before.Code) {
                Fail("after Ctrl+C", "the clipboard holds \"" +
                                         Str(QGuiApplication::clipboard()->text()) +
                                         "\", not the board's code \"" + before.Code + "\"");
            }
        } else if (reading.Error == TBoardCodeError::None) {
            const std::string code = BoardCode(reading.Size, reading.Black);
            if (State() != TGameState{code, 0, false}) {
                Fail("after Ctrl+V", "a good code \"" + code + "\" opened as \"" + State().Code +
                                         "\", count " + std::to_string(State().Count));
            }
        } else if (State() != before || BoxesShown != boxes + 1) {
            Fail("after Ctrl+V", "a bad code changed the game or showed no message");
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
        // The window hands the command the input that came meanwhile: what was queued for it
        // ran while it handled messages, before it ended.
        if (queue > 0 && !queued && SolveClicks > clicks && WaitForSolve && !Failed) {
            Fail("after \"Auto Solve\"",
                 "input queued before the command did not run while it handled messages");
            return;
        }
        if (alone && SolveClicks == clicks + 1 && !Failed && Form->isVisible()) {
            ++UndisturbedSolves;
            CheckReplayResult(before);
        }
    }

    // What a replay that nothing disturbed leaves: the board cleared, the counter and the
    // list at the solution's length; or, with no solution, the board as it was.
    void CheckReplayResult(const std::vector<char>& before) {
        const bool none = std::find(MessagesSeen.begin(), MessagesSeen.end(),
                                    Tr(GameTexts::NoSolution)) != MessagesSeen.end();
        const std::string broken = WindowInvariants::BrokenAfterSolve(*Form, before, none);
        if (!broken.empty()) {
            Fail("after an undisturbed \"Auto Solve\"", broken);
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
        if (const std::string unexpected = WindowInvariants::UnexpectedMessage(*Form, text);
            !unexpected.empty()) {
            Fail("when a message box showed", unexpected);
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
        const int wanted = std::exchange(WantedEntry, -1);
        if (wanted >= 0 && menu.actions().size() == 4 && menu.parentWidget() == Form.get()) {
            QTimer::singleShot(0, &menu, [this, guard, wanted] { ChooseEntry(guard, wanted); });
            return;
        }
        QTimer::singleShot(0, &menu, [this, guard] { CloseMenu(guard, 1); });
    }

    // The window's own menu, opened for one entry: a click on it, or Esc when it is greyed.
    void ChooseEntry(const QPointer<QMenu>& menu, int entry) {
        if (!menu || !menu->isVisible()) {
            return;
        }
        QAction* action = menu->actions()[entry];
        ++InputEvents;
        if (!action->isEnabled()) {
            Record("context menu: \"" + Str(action->text()) + "\" is greyed: Esc");
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
        } else {
            Record("context menu: choose \"" + Str(action->text()) + "\"");
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(action).center());
        }
        if (menu && menu->isVisible()) {
            QTimer::singleShot(0, menu.data(), [this, menu] { CloseMenu(menu, 1); });
        }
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
        const std::string broken = WindowInvariants::Broken(*Form);
        if (!broken.empty()) {
            Fail(where, broken);
        }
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
    // The entry of the window's menu that the player opened it for, or -1.
    int WantedEntry = -1;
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
    std::uint64_t Hash = FnvBasis;
    std::uint64_t InputHash = FnvBasis;
};

TSoakDriver::TSoakDriver(std::uint64_t seed, int events, bool trace)
    : Impl(std::make_unique<TSoakRun>(seed, events, trace)) {}
TSoakDriver::~TSoakDriver() = default;
void TSoakDriver::Run() {
    Impl->Run();
}
int TSoakDriver::Actions() const {
    return Impl->Actions();
}
int TSoakDriver::Inputs() const {
    return Impl->Inputs();
}
int TSoakDriver::Steps() const {
    return Impl->Steps();
}
int TSoakDriver::Solves() const {
    return Impl->Solves();
}
int TSoakDriver::Windows() const {
    return Impl->Windows();
}
int TSoakDriver::Boxes() const {
    return Impl->Boxes();
}
int TSoakDriver::Undisturbed() const {
    return Impl->Undisturbed();
}
std::uint64_t TSoakDriver::InputDigest() const {
    return Impl->InputDigest();
}
std::uint64_t TSoakDriver::StateDigest() const {
    return Impl->StateDigest();
}
void TSoakDriver::PrintRecentOfActive() {
    if (ActiveSoak != nullptr) {
        ActiveSoak->PrintRecent();
    }
}
