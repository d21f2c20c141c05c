// The command line's verdicts: help, version, Qt's options passed on, everything else refused.
#include "CommandLine.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TCase {
    std::vector<std::string> Arguments; // after the program's name
    TCommandLineAction Action;
    std::string Opening; // how the printed text begins; a run prints nothing
    // For a run, Qt's options that the verdict notes, as "name=value" in name order.
    std::string Given;
};

std::ostream& operator<<(std::ostream& out, const TCase& c) {
    out << "obverso";
    for (const std::string& argument : c.Arguments) {
        out << ' ' << argument;
    }
    return out;
}

std::string GivenText(const TCommandLineVerdict& verdict) {
    std::string given;
    for (auto it = verdict.QtOptions.cbegin(); it != verdict.QtOptions.cend(); ++it) {
        given +=
            (given.empty() ? "" : " ") + it.key().toStdString() + '=' + it.value().toStdString();
    }
    return given;
}

class CommandLineVerdictTest : public ::testing::TestWithParam<TCase> {};

// No application object exists in this test: the parser must not need one.
TEST_P(CommandLineVerdictTest, MatchesTheArguments) {
    QStringList arguments{QStringLiteral("/usr/bin/obverso")};
    for (const std::string& argument : GetParam().Arguments) {
        arguments.append(QString::fromStdString(argument));
    }
    const TCommandLineVerdict verdict = ParseCommandLine(arguments);
    EXPECT_EQ(verdict.Action, GetParam().Action) << verdict.Text.toStdString();
    if (GetParam().Action == TCommandLineAction::Run) {
        EXPECT_TRUE(verdict.Text.isEmpty()) << verdict.Text.toStdString();
        EXPECT_EQ(GivenText(verdict), GetParam().Given);
    } else {
        EXPECT_TRUE(verdict.Text.startsWith(QString::fromStdString(GetParam().Opening)))
            << verdict.Text.toStdString();
    }
    if (GetParam().Action == TCommandLineAction::Refuse) {
        EXPECT_TRUE(verdict.Text.contains(QStringLiteral("\nUsage: obverso")))
            << verdict.Text.toStdString();
    }
}

using TAction = TCommandLineAction;
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineVerdictTest,
    ::testing::Values(
        TCase{{}, TAction::Run, "", ""}, TCase{{"--help"}, TAction::ShowHelp, "Usage: obverso", ""},
        TCase{{"-h"}, TAction::ShowHelp, "Usage: obverso", ""},
        TCase{{"--version"}, TAction::ShowVersion, "obverso ", ""},
        TCase{{"-v"}, TAction::ShowVersion, "obverso ", ""},
        // Qt strips one of two leading dashes.
        TCase{{"--platform", "offscreen"}, TAction::Run, "", "platform=offscreen"},
        TCase{{"---platform", "offscreen"}, TAction::Refuse, "obverso: unknown option", ""},
        TCase{{"-style=fusion", "-reverse"}, TAction::Run, "", "reverse= style=fusion"},
        TCase{{"-qwindowgeometry", "300x200+10+10", "-qwindowtitle", "x"},
              TAction::Run,
              "",
              "qwindowgeometry=300x200+10+10 qwindowtitle=x"},
        TCase{
            {"-display", ":3", "-name", "n", "-sync"}, TAction::Run, "", "display=:3 name=n sync="},
        // An option's value is the option's, even when it looks like an option.
        TCase{{"-qwindowtitle", "--version"}, TAction::Run, "", "qwindowtitle=--version"},
        TCase{{"-title", "-platform", "-reverse"}, TAction::Run, "", "reverse= title=-platform"},
        TCase{{"-platform", "offscreen", "--version"}, TAction::ShowVersion, "obverso ", ""},
        // The last of two wins, as in Qt.
        TCase{{"-style", "a", "-style=b"}, TAction::Run, "", "style=b"},
        TCase{{"--bogus"}, TAction::Refuse, "obverso: unknown option '--bogus'\n", ""},
        TCase{{"-x"}, TAction::Refuse, "obverso: unknown option '-x'\n", ""},
        TCase{{"--colour=red"}, TAction::Refuse, "obverso: unknown option '--colour=red'\n", ""},
        TCase{{"-reverse", "--bogus"}, TAction::Refuse, "obverso: unknown option '--bogus'\n", ""},
        TCase{{"board.txt"}, TAction::Refuse, "obverso: unexpected argument 'board.txt'\n", ""},
        TCase{{"--", "-x"}, TAction::Refuse, "obverso: unexpected argument '-x'\n", ""},
        TCase{{"--", "-platform", "offscreen"},
              TAction::Refuse,
              "obverso: unexpected argument '-platform'\n",
              ""},
        TCase{{"--"}, TAction::Run, "", ""},
        // The game's own options in a form the parser refuses, in the game's own words.
        TCase{{"--help=yes"}, TAction::Refuse, "obverso: option '--help' takes no value\n", ""},
        TCase{{"-v="}, TAction::Refuse, "obverso: option '-v' takes no value\n", ""},
        TCase{{"--board", "4-8000", "-version=1"},
              TAction::Refuse,
              "obverso: option '-version' takes no value\n",
              ""},
        TCase{{"-board"}, TAction::Refuse, "obverso: option '-board' needs a value\n", ""},
        // The value of --board may look like an option, even one refused with a value: here
        // "-v=1" is the first --board's value, and the second --board needs one.
        TCase{{"--board", "-v=1", "--board"},
              TAction::Refuse,
              "obverso: option '--board' needs a value\n",
              ""}));

// How Qt 6 reads each of its options, as its documentation gives them (QGuiApplication,
// QApplication and the X11 platform): a flag, a value as the next argument, a value either
// next or after '=', or a value only after '='. Written out here, apart from the program's
// own list, so that a wrong or missing entry there shows.
enum class TForm { Flag, Next, NextOrJoin, Join };
constexpr std::pair<const char*, TForm> DocumentedOptions[] = {
    {"platform", TForm::Next},
    {"platformpluginpath", TForm::Next},
    {"platformtheme", TForm::Next},
    {"plugin", TForm::Next},
    {"qwindowgeometry", TForm::Next},
    {"qwindowicon", TForm::Next},
    {"qwindowtitle", TForm::Next},
    {"session", TForm::Next},
    {"reverse", TForm::Flag},
    {"style", TForm::NextOrJoin},
    {"stylesheet", TForm::NextOrJoin},
    {"widgetcount", TForm::Flag},
    {"qmljsdebugger", TForm::Join},
    {"testability", TForm::Flag},
    {"display", TForm::Next},
    {"geometry", TForm::Next},
    {"title", TForm::Next},
    {"icon", TForm::Next},
    {"name", TForm::Next},
    {"visual", TForm::Next},
    {"nograb", TForm::Flag},
    {"dograb", TForm::Flag},
    {"sync", TForm::Flag},
};

// For each option: alone, with a value as the next argument, and with "=VALUE"; each either
// runs, noting the option with its value, or is refused with the reason.
std::vector<TCase> DocumentedOptionCases() {
    std::vector<TCase> cases;
    for (const auto& [name, form] : DocumentedOptions) {
        const std::string option = std::string("-") + name;
        const std::string refused = "obverso: option '" + option + "' ";
        const std::string next = name + std::string("=value");
        switch (form) {
        case TForm::Flag:
            cases.push_back({{option}, TAction::Run, "", name + std::string("=")});
            cases.push_back(
                {{option, "value"}, TAction::Refuse, "obverso: unexpected argument 'value'\n", ""});
            cases.push_back(
                {{option + "=value"}, TAction::Refuse, refused + "takes no value\n", ""});
            break;
        case TForm::Next:
            cases.push_back({{option}, TAction::Refuse, refused + "needs a value\n", ""});
            cases.push_back({{option, "value"}, TAction::Run, "", next});
            cases.push_back({{option + "=value"},
                             TAction::Refuse,
                             std::string(refused)
                                 .append("takes its value as the next argument: ")
                                 .append(option)
                                 .append(" VALUE\n"),
                             ""});
            break;
        case TForm::NextOrJoin:
            cases.push_back({{option}, TAction::Refuse, refused + "needs a value\n", ""});
            cases.push_back({{option, "value"}, TAction::Run, "", next});
            cases.push_back({{option + "=value"}, TAction::Run, "", next});
            break;
        case TForm::Join: {
            const std::string reason = std::string(refused)
                                           .append("takes its value after '=': ")
                                           .append(option)
                                           .append("=VALUE\n");
            cases.push_back({{option}, TAction::Refuse, reason, ""});
            cases.push_back({{option, "value"}, TAction::Refuse, reason, ""});
            cases.push_back({{option + "=value"}, TAction::Run, "", next});
            break;
        }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(QtOptions, CommandLineVerdictTest,
                         ::testing::ValuesIn(DocumentedOptionCases()));

TEST(CommandLine, VersionIsTheProjectVersion) {
    const TCommandLineVerdict verdict =
        ParseCommandLine({QStringLiteral("obverso"), QStringLiteral("--version")});
    EXPECT_EQ(verdict.Text,
              QStringLiteral("obverso ") + QString::fromLatin1(ProgramVersion) + QLatin1Char('\n'));
    EXPECT_EQ(QString::fromLatin1(ProgramVersion), QStringLiteral(OBVERSO_PROJECT_VERSION));
}

// --board: a good code is kept as typed for the window to open; a bad one is refused before any
// display, naming the code in a form that is safe to print.
TEST(CommandLine, BoardTakesOneGoodCode) {
    const struct {
        std::vector<std::string> Arguments;
        TCommandLineAction Action;
        std::string Board; // for a run, the code kept; for a refusal, how the text begins
    } cases[] = {
        {{"--board", "4-8000"}, TAction::Run, "4-8000"},
        {{"--board=2-f"}, TAction::Run, "2-f"},
        {{"-board", " 3-FF8\n"}, TAction::Run, " 3-FF8\n"},
        {{"-platform", "offscreen", "--board", "page#10-0000000000000000000000001"},
         TAction::Run,
         "page#10-0000000000000000000000001"},
        {{"--board", "4-zz00"},
         TAction::Refuse,
         "obverso: cannot open the board '4-zz00': This is no board code: \"z\" is no "
         "hexadecimal digit (0-9, a-f).\n"},
        {{"--board="},
         TAction::Refuse,
         "obverso: cannot open the board '': This is no board code: it must begin with the board "
         "size"},
        {{"--board", "4-800"}, TAction::Refuse, "obverso: cannot open the board '4-800': "},
        {{"--board", "3-001"}, TAction::Refuse, "obverso: cannot open the board '3-001': "},
        {{"--board"}, TAction::Refuse, "obverso: option '--board' needs a value\n"},
        {{"--board", "4-8000", "--board", "2-f"},
         TAction::Refuse,
         "obverso: option '--board' given more than once\n"},
        {{"--board", "4-8000", "extra"}, TAction::Refuse, "obverso: unexpected argument 'extra'"},
        {{"--board", "4-zz", "--help"}, TAction::ShowHelp, "Usage: obverso"},
        // What a terminal would obey shows as numbers; a long code shows its beginning.
        {{"--board", "4-\x1b]0;pwned\x07\u202e\r"},
         TAction::Refuse,
         "obverso: cannot open the board '4-\\u001b]0;pwned\\u0007\\u202e\\u000d': "},
        {{"--board", std::string(3000, 'a')},
         TAction::Refuse,
         "obverso: cannot open the board '" + std::string(64, 'a') +
             "...': This is no board code: it is longer than any board code.\n"},
    };
    for (const auto& c : cases) {
        QStringList arguments{QStringLiteral("obverso")};
        for (const std::string& argument : c.Arguments) {
            arguments.append(QString::fromStdString(argument));
        }
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const TCommandLineVerdict verdict = ParseCommandLine(arguments);
        EXPECT_EQ(verdict.Action, c.Action) << verdict.Text.toStdString();
        if (c.Action == TAction::Run) {
            EXPECT_TRUE(verdict.Text.isEmpty());
            EXPECT_EQ(verdict.BoardCode.value_or(QStringLiteral("(none)")).toStdString(), c.Board);
            continue;
        }
        EXPECT_FALSE(verdict.BoardCode.has_value());
        EXPECT_TRUE(verdict.Text.startsWith(QString::fromStdString(c.Board)))
            << verdict.Text.toStdString();
        for (const QChar ch : verdict.Text) {
            EXPECT_TRUE(ch == QLatin1Char('\n') || ch.isPrint())
                << "U+" << static_cast<int>(ch.unicode());
        }
    }
    EXPECT_FALSE(ParseCommandLine({QStringLiteral("obverso")}).BoardCode.has_value());
}

TEST(CommandLine, HelpNamesItsOptionsAndQts) {
    const QString help =
        ParseCommandLine({QStringLiteral("obverso"), QStringLiteral("--help")}).Text;
    for (const char* word :
         {"--help", "--version", "--board CODE   start on the board of this code",
          "standard Qt options", "-platform"}) {
        EXPECT_TRUE(help.contains(QString::fromLatin1(word))) << word;
    }
}

TEST(CommandLine, ArgumentsComeFromArgvInOrder) {
    const char* argv[] = {"obverso", "-platform", "offscreen", nullptr};
    EXPECT_EQ(CommandLineArguments(3, argv),
              (QStringList{QStringLiteral("obverso"), QStringLiteral("-platform"),
                           QStringLiteral("offscreen")}));
    EXPECT_TRUE(CommandLineArguments(0, argv).isEmpty());
}

} // namespace
