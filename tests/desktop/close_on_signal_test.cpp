// Termination signals close the window through its own close path, once.
#include "CloseOnSignal.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace {

bool HasOwnHandler(int signal) {
    struct sigaction current = {};
    ::sigaction(signal, nullptr, &current);
    return current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

class CloseOnSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(CloseOnSignalTest, ClosesTheWindowAndLeavesTheNextSignalToTheSystem) {
    QWidget window;
    window.show();
    {
        const TCloseOnSignal closer(&window);
        ASSERT_TRUE(HasOwnHandler(GetParam()));
        ASSERT_EQ(std::raise(GetParam()), 0);
        // The handler only wakes the window's thread: nothing is closed inside it.
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
        // A second signal must end a program that cannot close.
        EXPECT_FALSE(HasOwnHandler(GetParam()));
    }
    EXPECT_FALSE(HasOwnHandler(SIGTERM));
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseOnSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(CloseOnSignalLifetime, RestoresTheDefaultsWhenItEnds) {
    QWidget window;
    {
        const TCloseOnSignal closer(&window);
        EXPECT_TRUE(HasOwnHandler(SIGTERM));
        EXPECT_TRUE(HasOwnHandler(SIGHUP));
    }
    EXPECT_FALSE(HasOwnHandler(SIGTERM));
    EXPECT_FALSE(HasOwnHandler(SIGINT));
    EXPECT_FALSE(HasOwnHandler(SIGHUP));
}

} // namespace
