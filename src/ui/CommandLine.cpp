// The command line: --help, --version and --board, Qt's own options passed on, everything else
// refused.
#include "CommandLine.h"

#include "BoardCode.h"
#include "CommandLineTexts.h"
#include "GameTexts.h"
#include "TerminalText.h"
#include "Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

const QString ProgramName = QStringLiteral("obverso");

// The options that Qt's application object reads from the command line on this system: its
// own, those of widgets and those of the X11 platform, each in the forms Qt reads. They are
// left in place for Qt and merely recognised here, so that none of them is refused as unknown,
// and no value of theirs as a stray argument. A form that Qt would ignore is refused, so that
// an option never silently does nothing.
enum class TQtValue {
    None,       // a flag: -reverse
    Next,       // the next argument: -title NAME (Qt ignores -title=NAME)
    NextOrJoin, // either: -style NAME or -style=NAME
    Join,       // only after '=': -qmljsdebugger=port:1234
};
struct TQtOption {
    const char* Name;
    TQtValue Value;
};
constexpr TQtOption QtOptions[] = {
    {"platform", TQtValue::Next},
    {"platformpluginpath", TQtValue::Next},
    {"platformtheme", TQtValue::Next},
    {"plugin", TQtValue::Next},
    {"qwindowgeometry", TQtValue::Next},
    {"qwindowicon", TQtValue::Next},
    {"qwindowtitle", TQtValue::Next},
    {"session", TQtValue::Next},
    {"style", TQtValue::NextOrJoin},
    {"stylesheet", TQtValue::NextOrJoin},
    {"qmljsdebugger", TQtValue::Join},
    {"reverse", TQtValue::None},
    {"widgetcount", TQtValue::None},
    {"testability", TQtValue::None},
    // The X11 platform's own.
    {"display", TQtValue::Next},
    {"geometry", TQtValue::Next},
    {"title", TQtValue::Next},
    {"icon", TQtValue::Next},
    {"name", TQtValue::Next},
    {"visual", TQtValue::Next},
    {"nograb", TQtValue::None},
    {"dograb", TQtValue::None},
    {"sync", TQtValue::None},
};

// The Qt option that an argument names, as Qt matches it: one or two dashes, the name, and for
// the joined form '=' and the value.
struct TQtArgument {
    const TQtOption* Option = nullptr;
    QString Typed;               // the option as typed, without any '=VALUE'
    std::optional<QString> Join; // the value after '=', if any
};

TQtArgument QtArgument(const QString& argument) {
    if (!argument.startsWith(QLatin1Char('-'))) {
        return {};
    }
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    const QString name = argument.mid(dashes, equals < 0 ? -1 : equals - dashes);
    for (const TQtOption& option : QtOptions) {
        if (name == QLatin1String(option.Name)) {
            TQtArgument found{&option, argument.left(equals < 0 ? argument.size() : equals), {}};
            if (equals >= 0) {
                found.Join = argument.mid(equals + 1);
            }
            return found;
        }
    }
    return {};
}

QString UsageText() {
    return CommandLineText(CommandLineTexts::Usage);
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
            ProgramName + QStringLiteral(": ") + reason + QLatin1Char('\n') + UsageText(),
            {},
            {}};
}

// What the player typed, safe to print to a terminal: no control character, no character that
// turns the direction of text or separates lines, no half of a pair; each shows as its number.
// A long text shows its beginning.
QString Printable(const QString& text) {
    constexpr qsizetype Shown = 64;
    QString out;
    for (qsizetype i = 0; i < text.size() && i < Shown; ++i) {
        const QChar c = text[i];
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            break;
        default:
            out += c;
        }
    }
    if (text.size() > Shown) {
        out += QStringLiteral("...");
    }
    return out;
}

// Takes Qt's options and their values out of the arguments, in the forms Qt reads, and notes
// them in the verdict. Leaves the rest, the program's name first, for the parser; everything
// after "--" is left too. Returns the refusal when a Qt option is not in a form Qt reads.
std::optional<TCommandLineVerdict> TakeQtOptions(const QStringList& arguments, QStringList& rest,
                                                 TCommandLineVerdict& verdict) {
    rest = arguments.mid(0, 1);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) {
            rest += arguments.mid(i);
            break;
        }
        const TQtArgument qt = QtArgument(arguments[i]);
        if (qt.Option == nullptr) {
            rest.append(arguments[i]);
            continue;
        }
        QString value;
        switch (qt.Option->Value) {
        case TQtValue::None:
            if (qt.Join) {
                return Refusal(CommandLineText(CommandLineTexts::TakesNoValue, {qt.Typed}));
            }
            break;
        case TQtValue::Join:
            if (!qt.Join) {
                return Refusal(CommandLineText(CommandLineTexts::ValueAfterEquals, {qt.Typed}));
            }
            value = *qt.Join;
            break;
        case TQtValue::Next:
            if (qt.Join) {
                return Refusal(CommandLineText(CommandLineTexts::ValueAsNext, {qt.Typed}));
            }
            [[fallthrough]];
        case TQtValue::NextOrJoin:
            if (qt.Join) {
                value = *qt.Join;
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return Refusal(CommandLineText(CommandLineTexts::NeedsValue, {qt.Typed}));
            }
            break;
        }
        verdict.QtOptions.insert(QString::fromLatin1(qt.Option->Name), value);
    }
    return std::nullopt;
}

// Why the parser refused an option of the game's own in a form it does not take: --board with
// no value after it, or --help or --version with one. The parser says so only in English.
std::optional<QString> OwnOptionFault(const QStringList& rest) {
    for (qsizetype i = 1; i < rest.size(); ++i) {
        const QString& argument = rest[i];
        if (argument == QLatin1String("--")) {
            break;
        }
        if (!argument.startsWith(QLatin1Char('-'))) {
            continue;
        }
        const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2 : 1;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(dashes, equals < 0 ? -1 : equals - dashes);
        const QString typed = argument.left(equals < 0 ? argument.size() : equals);
        if (name == QLatin1String("board")) {
            // Without '=' the parser takes the next argument as the value, whatever it is.
            if (equals < 0 && ++i == rest.size()) {
                return CommandLineText(CommandLineTexts::NeedsValue, {typed});
            }
        } else if (equals >= 0 &&
                   (name == QLatin1String("h") || name == QLatin1String("help") ||
                    name == QLatin1String("v") || name == QLatin1String("version"))) {
            return CommandLineText(CommandLineTexts::TakesNoValue, {typed});
        }
    }
    return std::nullopt;
}

} // namespace

TCommandLineVerdict ParseCommandLine(const QStringList& arguments) {
    TCommandLineVerdict verdict;
    QStringList rest;
    if (std::optional<TCommandLineVerdict> refusal = TakeQtOptions(arguments, rest, verdict)) {
        return *refusal;
    }

    QCommandLineParser parser;
    // Read -xyz as one option, as Qt's own are read, so that -help is not -h -e -l -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption board(QStringLiteral("board"), QString(), QStringLiteral("CODE"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(board);

    if (!parser.parse(rest)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            return Refusal(CommandLineText(CommandLineTexts::UnknownOption,
                                           {TypedArgument(rest, unknown.first())}));
        }
        return Refusal(OwnOptionFault(rest).value_or(parser.errorText()));
    }
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty()) {
        return Refusal(CommandLineText(CommandLineTexts::UnexpectedArgument, {extra.first()}));
    }
    if (parser.isSet(help)) {
        return {TCommandLineAction::ShowHelp, UsageText(), {}, {}};
    }
    if (parser.isSet(version)) {
        return {TCommandLineAction::ShowVersion,
                ProgramName + QLatin1Char(' ') + QString::fromLatin1(ProgramVersion) +
                    QLatin1Char('\n'),
                {},
                {}};
    }
    if (parser.isSet(board)) {
        const QStringList codes = parser.values(board);
        if (codes.size() > 1) {
            return Refusal(CommandLineText(CommandLineTexts::BoardTwice));
        }
        const QString& code = codes.front();
        // Read as the window reads a pasted code, so that what starts here opens there.
        const TBoardCodeReading reading =
            ReadBoardCode(code.left(static_cast<qsizetype>(MaxBoardCodeInput) + 1).toStdString());
        if (reading.Error != TBoardCodeError::None) {
            return Refusal(CommandLineText(
                CommandLineTexts::BadBoard,
                {Printable(code), QString::fromStdString(GameTexts::BadBoardCode(reading))}));
        }
        verdict.BoardCode = code;
    }
    return verdict;
}

int ReportCommandLineVerdict(const TCommandLineVerdict& verdict) {
    const bool refused = verdict.Action == TCommandLineAction::Refuse;
    std::FILE* stream = refused ? stderr : stdout;
    std::fputs(ToTerminal(verdict.Text).constData(), stream);
    std::fflush(stream);
    return refused ? 2 : 0;
}

QStringList CommandLineArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
        arguments.append(FromTerminal(argv[i]));
    }
    return arguments;
}

QString CommandLineText(const char* text, std::initializer_list<QString> values) {
    std::vector<std::string> texts;
    for (const QString& value : values) {
        texts.push_back(value.toStdString());
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return QString::fromStdString(Format(Tr(text), views));
}
