// What the program says on its command line and when it finds no display: the usage, the
// reasons it refuses a command line, and its lines about the display. Each "%s" is filled in
// by Format, after translation.
#pragma once

#include "Translation.h"

namespace CommandLineTexts {
inline constexpr const char* Usage =
    N_("Usage: obverso [OPTION]...\n"
       "Obverso, a puzzle: turn every token on the board to its white side.\n"
       "\n"
       "  --board CODE   start on the board of this code\n"
       "  -h, --help     show this help and exit\n"
       "  -v, --version  show the version and exit\n"
       "\n"
       "The standard Qt options are accepted and passed on to Qt, among them\n"
       "-platform NAME, -display NAME, -style NAME, -reverse and\n"
       "-qwindowgeometry GEOMETRY. The game itself takes no other input.\n");

// Why a command line is refused, each with the argument the player typed.
inline constexpr const char* TakesNoValue = N_("option '%s' takes no value");
inline constexpr const char* ValueAfterEquals =
    N_("option '%1$s' takes its value after '=': %1$s=VALUE");
inline constexpr const char* ValueAsNext =
    N_("option '%1$s' takes its value as the next argument: %1$s VALUE");
inline constexpr const char* NeedsValue = N_("option '%s' needs a value");
inline constexpr const char* UnknownOption = N_("unknown option '%s'");
inline constexpr const char* UnexpectedArgument = N_("unexpected argument '%s'");
inline constexpr const char* BoardTwice = N_("option '--board' given more than once");
// The code as typed, then what is wrong with it.
inline constexpr const char* BadBoard = N_("cannot open the board '%s': %s");

// Why the game cannot start its window.
inline constexpr const char* NoDisplay =
    N_("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
inline constexpr const char* CannotOpenDisplay = N_("cannot open the display");
// What named the display: options and variables, with their values.
inline constexpr const char* CannotOpenNamedDisplay = N_("cannot open the display named by %s");
} // namespace CommandLineTexts
