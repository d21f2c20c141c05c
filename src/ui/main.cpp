// The program's entry: the command line, the window's desktop identity, and start-up.
#include "AppIcon.h"
#include "CloseOnSignal.h"
#include "CommandLine.h"
#include "DisplayCheck.h"
#include "FocusOnAccessibility.h"
#include "Form1.h"
#include "GettextTranslations.h"
#include "GridAccessible.h"
#include "QtTranslations.h"
#include "SolveForm.h"
#include "SpinBoxAccessible.h"
#include "TerminalText.h"
#include "Version.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

int main(int argc, char** argv) {
    // Every text, the command line's too, in the player's language.
    std::error_code noProgram;
    const TGettextTranslations translations(
        LocaleDirOf(std::filesystem::read_symlink("/proc/self/exe", noProgram)));
    Translation::Use(&translations);
    // Before the application object: --help and --version must answer over ssh and in
    // packaging scripts too, where there is no display.
    const TCommandLineVerdict verdict = ParseCommandLine(CommandLineArguments(argc, argv));
    if (verdict.Action != TCommandLineAction::Run) {
        return ReportCommandLineVerdict(verdict);
    }
    // With no display at all (over ssh, from cron) Qt would abort and advise reinstalling.
    const TDisplayEnvironment environment = ReadDisplayEnvironment();
    if (const QString noDisplay = NoDisplayLine(verdict, environment); !noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", ToTerminal(noDisplay).constData());
        return 1;
    }

    // A display named but not to be opened ends with a line of ours too.
    std::optional<TDisplayFailureGuard> failureGuard(std::in_place,
                                                     DisplayFailureLine(verdict, environment));
    QApplication app(argc, argv);
    failureGuard.reset();
    // Qt's own texts in the language of the game's.
    const TQtTranslations qtTranslations(translations.Language());
    // The Wayland app id, by which docks match the window to its launcher. On X11 the
    // launcher names the window's WM_CLASS instead (StartupWMClass).
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopFileId));
    // Before the window exists: Qt keeps the first interface it makes for the grid, and for
    // each spin box and its edit.
    InstallGridAccessibleFactory();
    InstallSpinBoxAccessibleFactory();
    // The window shows, and may get the focus, before Qt has joined the accessibility bus.
    const TFocusOnAccessibility focusOnAccessibility;
    QApplication::setWindowIcon(AppIcon());

    TForm1 form;
    TSolveForm solveForm;
    SolveForm = &solveForm;
    // A board from the command line is a step after the game's first one, which undo goes
    // back to. The code was read before any display was opened.
    if (verdict.BoardCode) {
        form.OpenBoardCode(*verdict.BoardCode);
    }
    // `kill`, Ctrl+C and a closing terminal end the game the way its close box does. On Wayland
    // nothing but the compositor can otherwise ask the window to close.
    const TCloseOnSignal closeOnSignal(&form);

    // On Wayland a client cannot place its window and this move is ignored: the compositor
    // places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        form.move(desktop.center() - QPoint(form.width() / 2, form.height() / 2));
    }
    form.show();
    const int code = QApplication::exec();
    SolveForm = nullptr;
    return code;
}
