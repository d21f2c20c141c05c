// The display check before Qt starts: what names a display, and the lines the game ends with.
#include "CommandLine.h"
#include "DisplayCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TCommandLineVerdict Verdict(const QStringList& arguments) {
    return ParseCommandLine(QStringList{QStringLiteral("obverso")} + arguments);
}

TEST(DisplayCheck, WithNothingNamedTheGameSaysSoInOneLine) {
    EXPECT_EQ(NoDisplayLine(Verdict({}), {}).toStdString(),
              "obverso: no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    // An option's value that only looks like one names nothing.
    EXPECT_FALSE(NoDisplayLine(Verdict({QStringLiteral("-title"), QStringLiteral("-platform")}), {})
                     .isEmpty());
}

TEST(DisplayCheck, AnyOneDisplayOrPlatformLetsQtTry) {
    const struct {
        QStringList Arguments;
        TDisplayEnvironment Environment;
        const char* Named;
    } cases[] = {
        {{QStringLiteral("-platform"), QStringLiteral("offscreen")}, {}, "-platform offscreen"},
        {{QStringLiteral("-display"), QStringLiteral(":5")}, {}, "-display :5"},
        {{}, {QStringLiteral("offscreen"), {}, {}, {}}, "QT_QPA_PLATFORM=offscreen"},
        {{}, {{}, QStringLiteral(":999"), {}, {}}, "DISPLAY=:999"},
        {{}, {{}, {}, QStringLiteral("wayland-9"), {}}, "WAYLAND_DISPLAY=wayland-9"},
        {{}, {{}, {}, {}, QStringLiteral("7")}, "WAYLAND_SOCKET=7"},
        {{QStringLiteral("-platform"), QStringLiteral("xcb")},
         {{}, QStringLiteral(":1"), {}, {}},
         "-platform xcb, DISPLAY=:1"},
    };
    for (const auto& [arguments, environment, named] : cases) {
        SCOPED_TRACE(named);
        const TCommandLineVerdict verdict = Verdict(arguments);
        ASSERT_EQ(verdict.Action, TCommandLineAction::Run);
        EXPECT_TRUE(NoDisplayLine(verdict, environment).isEmpty());
        EXPECT_EQ(DisplayFailureLine(verdict, environment).toStdString(),
                  std::string("obverso: cannot open the display named by ") + named);
    }
}

} // namespace
