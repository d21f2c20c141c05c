// The display the game needs, checked before Qt starts, and a clean end when Qt cannot open it.
#include "DisplayCheck.h"

#include "CommandLineTexts.h"
#include "TerminalText.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

const QString Prefix = QStringLiteral("obverso: ");

// The guard's line, as bytes ready to write from the handler, and Qt's own handler.
QByteArray FailureLine;
QtMessageHandler QtHandler = nullptr;

// Qt's fatal message when it can start no platform: "... no Qt platform plugin could be
// initialized. Reinstalling the application may fix this problem." Any other message, fatal
// ones too (under QT_FATAL_WARNINGS, say), goes to Qt's own handler.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg || !message.contains(QLatin1String("platform plugin"))) {
        if (QtHandler != nullptr) {
            QtHandler(type, context, message);
        }
        return;
    }
    std::fputs(FailureLine.constData(), stderr);
    std::fflush(stderr);
    // Not exit(): the half-built application object must not be torn down.
    std::_Exit(1);
}

} // namespace

TDisplayEnvironment ReadDisplayEnvironment() {
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("WAYLAND_SOCKET")};
}

QString NoDisplayLine(const TCommandLineVerdict& verdict, const TDisplayEnvironment& environment) {
    const bool named = verdict.QtOptions.contains(QStringLiteral("platform")) ||
                       verdict.QtOptions.contains(QStringLiteral("display")) ||
                       !environment.Platform.isEmpty() || !environment.X11.isEmpty() ||
                       !environment.Wayland.isEmpty() || !environment.WaylandSocket.isEmpty();
    if (named) {
        return {};
    }
    return Prefix + CommandLineText(CommandLineTexts::NoDisplay);
}

QString DisplayFailureLine(const TCommandLineVerdict& verdict,
                           const TDisplayEnvironment& environment) {
    QStringList named;
    for (const char* option : {"platform", "display"}) {
        if (const auto it = verdict.QtOptions.constFind(QString::fromLatin1(option));
            it != verdict.QtOptions.cend()) {
            named << QLatin1Char('-') + it.key() + QLatin1Char(' ') + it.value();
        }
    }
    const std::pair<const char*, const QString*> variables[] = {
        {"QT_QPA_PLATFORM", &environment.Platform},
        {"DISPLAY", &environment.X11},
        {"WAYLAND_DISPLAY", &environment.Wayland},
        {"WAYLAND_SOCKET", &environment.WaylandSocket},
    };
    for (const auto& [name, value] : variables) {
        if (!value->isEmpty()) {
            named << QString::fromLatin1(name) + QLatin1Char('=') + *value;
        }
    }
    if (named.isEmpty()) {
        return Prefix + CommandLineText(CommandLineTexts::CannotOpenDisplay);
    }
    return Prefix + CommandLineText(CommandLineTexts::CannotOpenNamedDisplay,
                                    {named.join(QStringLiteral(", "))});
}

TDisplayFailureGuard::TDisplayFailureGuard(const QString& failureLine) {
    FailureLine = ToTerminal(failureLine + QLatin1Char('\n'));
    QtHandler = qInstallMessageHandler(OnQtMessage);
}

TDisplayFailureGuard::~TDisplayFailureGuard() {
    qInstallMessageHandler(QtHandler);
    QtHandler = nullptr;
}
