// The display the game needs, checked before Qt starts, and a clean end when Qt cannot open it.
#pragma once

#include "CommandLine.h"

#include <QString>

// What the environment names for Qt to show the window on.
struct TDisplayEnvironment {
    QString Platform;      // QT_QPA_PLATFORM
    QString X11;           // DISPLAY
    QString Wayland;       // WAYLAND_DISPLAY
    QString WaylandSocket; // WAYLAND_SOCKET, a socket a compositor hands its client
};

TDisplayEnvironment ReadDisplayEnvironment();

// The line to print and end with when nothing names a display or a platform: no -platform,
// -display, QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY or WAYLAND_SOCKET. Empty otherwise.
// Without it Qt aborts, with wrong advice about reinstalling.
QString NoDisplayLine(const TCommandLineVerdict& verdict, const TDisplayEnvironment& environment);

// The line to end with when Qt cannot start on what is named: the display and the platform.
QString DisplayFailureLine(const TCommandLineVerdict& verdict,
                           const TDisplayEnvironment& environment);

// While it lives, Qt's fatal message that no platform plugin could start prints `failureLine`
// instead and ends the program with status 1, without an abort or a core dump. Every other
// message still reaches Qt's own handler. For the application object's construction only.
class TDisplayFailureGuard {
public:
    explicit TDisplayFailureGuard(const QString& failureLine);
    ~TDisplayFailureGuard();
    TDisplayFailureGuard(const TDisplayFailureGuard&) = delete;
    TDisplayFailureGuard& operator=(const TDisplayFailureGuard&) = delete;
};
