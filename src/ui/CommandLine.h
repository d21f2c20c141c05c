// The command line: --help, --version and --board, Qt's own options passed on, everything else
// refused.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

enum class TCommandLineAction { Run, ShowHelp, ShowVersion, Refuse };

struct TCommandLineVerdict {
    TCommandLineAction Action = TCommandLineAction::Run;
    // What to print: the usage or the version to standard output, or for a refusal the
    // reason and the usage to standard error. Empty when the game runs.
    QString Text;
    // Qt's options that the command line gives, by name without dashes, with their values
    // (empty for a flag; the last one when an option is given twice). Qt reads them itself.
    QMap<QString, QString> QtOptions;
    // The board code that --board gives, already known to be good, as typed.
    std::optional<QString> BoardCode;
};

// Reads the whole command line, the program's name first, as main() receives it. Needs no
// application object, so that --help and --version work, and a bad board code is refused,
// without any display.
TCommandLineVerdict ParseCommandLine(const QStringList& arguments);

// Prints what the verdict says and returns the exit code: 0 for help and version, 2 for a
// refused command line. Not for Run.
int ReportCommandLineVerdict(const TCommandLineVerdict& verdict);

QStringList CommandLineArguments(int argc, const char* const* argv);

// One of the command line's texts in the language in use, each "%s" filled with a value.
QString CommandLineText(const char* text, std::initializer_list<QString> values = {});
