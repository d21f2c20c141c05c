// Termination signals (SIGTERM, SIGINT, SIGHUP) turned into a close request for the window.
#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;
class QWidget;

// While it lives, a termination signal asks `window` to close, exactly as its close box does,
// so that the program ends through its own shutdown and exits 0. The handler only writes a
// byte to a socket; the close happens on the window's thread. The first signal resets the
// handler, so a second one ends a program that cannot close the usual way.
class TCloseOnSignal : public QObject {
    Q_OBJECT
public:
    explicit TCloseOnSignal(QWidget* window);
    ~TCloseOnSignal() override;

    TCloseOnSignal(const TCloseOnSignal&) = delete;
    TCloseOnSignal& operator=(const TCloseOnSignal&) = delete;

private:
    void OnSignal();

    QWidget* Window;
    std::unique_ptr<QSocketNotifier> Notifier;
};
