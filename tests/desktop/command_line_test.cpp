// The command line's verdicts: help, version, Qt's options passed on, everything else refused.
#include "CommandLine.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

struct TCase {
    std::vector<const char*> Arguments; // after the program's name
    TCommandLineAction Action;
    const char* Opening; // how the printed text begins; a run prints nothing
};

std::ostream& operator<<(std::ostream& out, const TCase& c) {
    out << "obverso";
    for (const char* argument : c.Arguments) {
        out << ' ' << argument;
    }
    return out;
}

class CommandLineVerdictTest : public ::testing::TestWithParam<TCase> {};

// No application object exists in this test: the parser must not need one.
TEST_P(CommandLineVerdictTest, MatchesTheArguments) {
    QStringList arguments{QStringLiteral("/usr/bin/obverso")};
    for (const char* argument : GetParam().Arguments) {
        arguments.append(QString::fromUtf8(argument));
    }
    const TCommandLineVerdict verdict = ParseCommandLine(arguments);
    EXPECT_EQ(verdict.Action, GetParam().Action);
    if (GetParam().Action == TCommandLineAction::Run) {
        EXPECT_TRUE(verdict.Text.isEmpty()) << verdict.Text.toStdString();
    } else {
        EXPECT_TRUE(verdict.Text.startsWith(QString::fromUtf8(GetParam().Opening)))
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
        TCase{{}, TAction::Run, ""}, TCase{{"--help"}, TAction::ShowHelp, "Usage: obverso"},
        TCase{{"-h"}, TAction::ShowHelp, "Usage: obverso"},
        TCase{{"--version"}, TAction::ShowVersion, "obverso "},
        TCase{{"-v"}, TAction::ShowVersion, "obverso "},
        // Qt's own options, in the forms Qt reads, are left to Qt.
        TCase{{"-platform", "offscreen"}, TAction::Run, ""},
        TCase{{"--platform", "offscreen"}, TAction::Run, ""},
        TCase{{"-style=fusion", "-reverse"}, TAction::Run, ""},
        TCase{{"-style", "fusion", "-widgetcount"}, TAction::Run, ""},
        TCase{{"-qwindowgeometry", "300x200+10+10", "-qwindowtitle", "x"}, TAction::Run, ""},
        TCase{{"-display", ":3", "-name", "n", "-sync"}, TAction::Run, ""},
        TCase{{"-session", "1234"}, TAction::Run, ""},
        // An option's value is the option's, even when it looks like one of ours.
        TCase{{"-qwindowtitle", "--version"}, TAction::Run, ""},
        TCase{{"-platform", "offscreen", "--version"}, TAction::ShowVersion, "obverso "},
        TCase{{"--bogus"}, TAction::Refuse, "obverso: unknown option '--bogus'\n"},
        TCase{{"-x"}, TAction::Refuse, "obverso: unknown option '-x'\n"},
        TCase{{"--colour=red"}, TAction::Refuse, "obverso: unknown option '--colour=red'\n"},
        TCase{{"-reverse", "--bogus"}, TAction::Refuse, "obverso: unknown option '--bogus'\n"},
        TCase{{"board.txt"}, TAction::Refuse, "obverso: unexpected argument 'board.txt'\n"},
        TCase{{"--", "-x"}, TAction::Refuse, "obverso: unexpected argument '-x'\n"},
        TCase{{"-platform"}, TAction::Refuse, "obverso: "},
        TCase{{"--help=yes"}, TAction::Refuse, "obverso: "}));

TEST(CommandLine, VersionIsTheProjectVersion) {
    const TCommandLineVerdict verdict =
        ParseCommandLine({QStringLiteral("obverso"), QStringLiteral("--version")});
    EXPECT_EQ(verdict.Text,
              QStringLiteral("obverso ") + QString::fromLatin1(ProgramVersion) + QLatin1Char('\n'));
    EXPECT_EQ(QString::fromLatin1(ProgramVersion), QStringLiteral(OBVERSO_PROJECT_VERSION));
}

TEST(CommandLine, HelpNamesItsOptionsAndQts) {
    const QString help =
        ParseCommandLine({QStringLiteral("obverso"), QStringLiteral("--help")}).Text;
    for (const char* word : {"--help", "--version", "standard Qt options", "-platform"}) {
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
