// Termination signals (SIGTERM, SIGINT, SIGHUP) turned into a close request for the window.
#include "CloseOnSignal.h"

#include <QSocketNotifier>
#include <QWidget>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array TerminationSignals{SIGTERM, SIGINT, SIGHUP};

// Written by the handler, read on the window's thread. Only one instance installs it.
int SignalSockets[2] = {-1, -1};

extern "C" void WakeWindowThread(int) {
    const char byte = 1;
    // Nothing to do on failure: a full socket already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(SignalSockets[0], &byte, 1);
}

} // namespace

TCloseOnSignal::TCloseOnSignal(QWidget* window) : Window(window) {
    if (SignalSockets[0] != -1 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalSockets) != 0) {
        return;
    }
    Notifier = std::make_unique<QSocketNotifier>(SignalSockets[1], QSocketNotifier::Read);
    connect(Notifier.get(), &QSocketNotifier::activated, this, &TCloseOnSignal::OnSignal);

    struct sigaction action = {};
    action.sa_handler = WakeWindowThread;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : TerminationSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

TCloseOnSignal::~TCloseOnSignal() {
    if (!Notifier) {
        return;
    }
    for (const int signal : TerminationSignals) {
        std::signal(signal, SIG_DFL);
    }
    Notifier.reset();
    ::close(SignalSockets[0]);
    ::close(SignalSockets[1]);
    SignalSockets[0] = SignalSockets[1] = -1;
}

void TCloseOnSignal::OnSignal() {
    char bytes[16];
    while (::read(SignalSockets[1], bytes, sizeof bytes) > 0) {
    }
    Window->close();
}
