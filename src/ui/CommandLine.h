// The command line: --help and --version, Qt's own options passed on, everything else refused.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

enum class TCommandLineAction { Run, ShowHelp, ShowVersion, Refuse };

struct TCommandLineVerdict {
    TCommandLineAction Action = TCommandLineAction::Run;
    // What to print: the usage or the version to standard output, or for a refusal the
    // reason and the usage to standard error. Empty when the game runs.
    QString Text;
    // Qt's options that the command line gives, by name without dashes, with their values
    // (empty for a flag; the last one when an option is given twice). Qt reads them itself.
    QMap<QString, QString> QtOptions;
};

// Reads the whole command line, the program's name first, as main() receives it. Needs no
// application object, so that --help and --version work without any display.
TCommandLineVerdict ParseCommandLine(const QStringList& arguments);

// Prints what the verdict says and returns the exit code: 0 for help and version, 2 for a
// refused command line. Not for Run.
int ReportCommandLineVerdict(const TCommandLineVerdict& verdict);

QStringList CommandLineArguments(int argc, const char* const* argv);
