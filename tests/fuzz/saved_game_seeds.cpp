// Writes the saved-game seeds of the fuzz corpus into the folder named: games the real writer
// writes, and texts one edit away from them that the reader must refuse.
#include "SavedGame.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace {

TGameSnapshot State(std::int32_t size, std::string_view board, std::string_view start,
                    std::int32_t moveCount, bool buildMode, std::int32_t nbrMoves) {
    TGameSnapshot state;
    state.Size = size;
    state.Board = ReadBoardCode(board).Black;
    state.Start = ReadBoardCode(start).Black;
    state.MoveCount = moveCount;
    state.BuildMode = buildMode;
    state.NbrMoves = nbrMoves;
    return state;
}

// The text with its first `what` replaced by `with`.
std::string Edited(std::string text, std::string_view what, std::string_view with) {
    text.replace(text.find(what), what.size(), with);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const auto seed = [&folder](const char* name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    };

    TSavedGame fresh;
    fresh.Now = State(4, "4-8000", "4-8000", 0, false, 4);
    const std::string freshText = WriteSavedGame(fresh);

    // A short game: a size change, a built board, moves played, one undone; the counter and
    // the box at their bounds.
    TSavedGame played;
    played.Undoable = {State(4, "4-0000", "4-0000", 0, true, 4),
                       State(3, "3-000", "3-000", 0, true, 3),
                       State(3, "3-a80", "3-a80", 0, false, 3)};
    played.Now = State(3, "3-280", "3-a80", 1, false, -1);
    played.Redoable = {State(3, "3-000", "3-a80", MaxSavedMoveCount, false,
                             std::numeric_limits<std::int32_t>::min())};
    const std::string playedText = WriteSavedGame(played);

    TSavedGame large;
    large.Now = State(10, "10-ffffffffffffffffffffffff0", "10-8000000000000000000000001", 7, false,
                      std::numeric_limits<std::int32_t>::max());
    large.Undoable = {
        State(10, "10-0000000000000000000000000", "10-0000000000000000000000000", 0, true, 10)};
    const std::string largeText = WriteSavedGame(large);

    seed("good-fresh", freshText);
    seed("good-played", playedText);
    seed("good-large", largeText);

    seed("cut-empty", "");
    seed("cut-header", freshText.substr(0, freshText.find('\n') + 1));
    seed("cut-mid-line", playedText.substr(0, playedText.size() / 2));
    seed("cut-last-line", playedText.substr(0, playedText.rfind('\n', playedText.size() - 2) + 1));
    seed("cut-last-line-end", playedText.substr(0, playedText.size() - 1));

    seed("bad-header-version", Edited(freshText, "obverso-game 1", "obverso-game 2"));
    seed("bad-header-blank", Edited(freshText, "obverso-game 1", "obverso-game 1 "));
    std::string crlfText;
    for (const char c : playedText) {
        crlfText += c == '\n' ? "\r\n" : std::string(1, c);
    }
    seed("bad-crlf", crlfText);
    seed("bad-no-now", Edited(playedText, "now", "undo"));
    seed("bad-two-now", Edited(playedText, "redo", "now"));
    seed("bad-undo-after-redo",
         playedText.substr(0, playedText.rfind("end")) + "undo 4-0000 4-0000 0 play 4\nend\n");
    seed("bad-code-upper", Edited(playedText, "3-a80", "3-A80"));
    seed("bad-sizes-differ", Edited(freshText, "4-8000 4-8000", "4-8000 3-800"));
    seed("bad-count-over", Edited(freshText, " 0 play", " 1000000000 play"));
    seed("bad-count-negative", Edited(freshText, " 0 play", " -1 play"));
    seed("bad-box-minus-zero", Edited(freshText, "play 4", "play -0"));
    seed("bad-box-leading-zero", Edited(freshText, "play 4", "play 04"));
    seed("bad-box-over", Edited(freshText, "play 4", "play 2147483648"));
    seed("bad-mode", Edited(freshText, "play", "Play"));
    seed("bad-two-blanks", Edited(freshText, "0 play", "0  play"));
    seed("bad-after-end", freshText + "now 4-8000 4-8000 0 play 4\n");
    return 0;
}
