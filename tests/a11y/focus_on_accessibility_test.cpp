// A screen reader that joins after the window got the focus still hears where the focus is.
#include "DrawGrid.h"
#include "FocusOnAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Generous: on a busy machine the bus and the X server answer late.
constexpr int WaitMilliseconds = 30000;

// The focus notices told, as (object, child).
std::vector<std::pair<QObject*, int>> Focused;

void Listen(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) {
        Focused.emplace_back(event->object(), event->child());
    }
}

TEST(FocusOnAccessibility, TheFocusAndTheCurrentCellAreToldOnceAccessibilityComesOn) {
    ASSERT_FALSE(QAccessible::isActive())
        << "accessibility is on already: run this with the bus started later (on_bus.py "
           "--bus-later)";
    const TFocusOnAccessibility focusOnAccessibility;
    QWidget window;
    auto* grid = new TDrawGrid(&window);
    grid->setGeometry(0, 0, 200, 200);
    window.resize(220, 220);
    window.show();
    // No window manager gives X's input focus here.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WaitMilliseconds))
        << "the window was not active within " << WaitMilliseconds << " ms";
    grid->PickCell(2, 1);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // What the grid said meanwhile was told to no one.
    QCoreApplication::processEvents();
    QAccessible::installUpdateHandler(Listen);
    Focused.clear();

    // The accessibility bus comes up now, as when a screen reader starts after the game.
    ASSERT_EQ(QProcess::execute("dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus",
                                              "/org/a11y/bus", "org.a11y.Bus.GetAddress"}),
              0)
        << "the accessibility bus cannot be started";
    EXPECT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, WaitMilliseconds))
        << "accessibility did not come on within " << WaitMilliseconds << " ms";
    const std::vector<std::pair<QObject*, int>> told = {{grid, -1},
                                                        {grid, 1 * grid->ColCount() + 2}};
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused == told; }, WaitMilliseconds));
    EXPECT_EQ(Focused, told);
    QAccessible::installUpdateHandler(nullptr);
}

} // namespace
