#pragma once

// The help text beside the board, one string per line.
inline constexpr const char* HelpLines[] = {
    "Tokens have a white side and a ",
    "black side.  ",
    "",
    "Objective is to turn all tokens so that ",
    "the white side is showing.  Each click ",
    "will turn over the clicked token plus ",
    "up to 4 adjoining adjoining tokens ",
    "located directly above, below, left or ",
    "right of the clicked token.",
    "",
    "Board size can range from 2 to 10 ",
    "tokens per side.  This version uses ",
    "linear algebra to quickly find a ",
    "solution if one exists.",
    "",
    "With thanks to everyone who played ",
    "the early boards and told us what ",
    "they found.",
};

// The one line of the status bar.
inline constexpr const char* StatusLine = "Obverso - turn every token to its white side";
