// The command line: --help and --version, Qt's own options passed on, everything else refused.
#include "CommandLine.h"

#include "Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>

namespace {

const QString ProgramName = QStringLiteral("obverso");

// The options that Qt's application object reads from the command line on this system: its
// own, those of widgets and those of the X11 platform. They are left in place for Qt and
// merely recognised here, so that none of them is refused as unknown.
struct TQtOption {
    const char* Name;
    bool TakesValue;
};
constexpr TQtOption QtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"testability", false},
    // The X11 platform's own.
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

QString UsageText() {
    return QStringLiteral("Usage: obverso [OPTION]...\n"
                          "Obverso, a puzzle: turn every token on the board to its white side.\n"
                          "\n"
                          "  -h, --help     show this help and exit\n"
                          "  -v, --version  show the version and exit\n"
                          "\n"
                          "The standard Qt options are accepted and passed on to Qt, among them\n"
                          "-platform NAME, -display NAME, -style NAME, -reverse and\n"
                          "-qwindowgeometry GEOMETRY. The game itself takes no other input.\n");
}

// The argument as the player typed it, for the refusal: the parser names only the option.
QString TypedArgument(const QStringList& arguments, const QString& optionName) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString name = arguments[i];
        while (name.startsWith(QLatin1Char('-'))) {
            name.remove(0, 1);
        }
        name = name.section(QLatin1Char('='), 0, 0);
        if (name == optionName) {
            return arguments[i];
        }
    }
    return QLatin1Char('-') + optionName;
}

TCommandLineVerdict Refusal(const QString& reason) {
    return {TCommandLineAction::Refuse,
            ProgramName + QStringLiteral(": ") + reason + QLatin1Char('\n') + UsageText()};
}

} // namespace

TCommandLineVerdict ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -reverse), so read -xyz as one option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const TQtOption& qtOption : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.Name));
        if (qtOption.TakesValue) {
            option.setValueName(QStringLiteral("value"));
        }
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            return Refusal(QStringLiteral("unknown option '%1'")
                               .arg(TypedArgument(arguments, unknown.first())));
        }
        return Refusal(parser.errorText());
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        return Refusal(QStringLiteral("unexpected argument '%1'").arg(extra.first()));
    }
    if (parser.isSet(help)) {
        return {TCommandLineAction::ShowHelp, UsageText()};
    }
    if (parser.isSet(version)) {
        return {TCommandLineAction::ShowVersion, ProgramName + QLatin1Char(' ') +
                                                     QString::fromLatin1(ProgramVersion) +
                                                     QLatin1Char('\n')};
    }
    return {};
}

int ReportCommandLineVerdict(const TCommandLineVerdict& verdict) {
    const bool refused = verdict.Action == TCommandLineAction::Refuse;
    std::FILE* stream = refused ? stderr : stdout;
    std::fputs(verdict.Text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return refused ? 2 : 0;
}

QStringList CommandLineArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}
