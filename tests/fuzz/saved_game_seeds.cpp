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

    // The fields of the game's snapshot, after the header and the two counts of steps.
    const std::size_t now = freshText.size() - 68;
    const std::size_t header = now - 6;
    seed("cut-empty", "");
    seed("cut-header", freshText.substr(0, header));
    seed("cut-counts", freshText.substr(0, now));
    seed("cut-mid-snapshot", playedText.substr(0, playedText.size() / 2));
    seed("cut-last-snapshot", playedText.substr(0, playedText.size() - 68));
    seed("cut-last-digit", playedText.substr(0, playedText.size() - 1));

    seed("bad-header-version", Edited(freshText, "obverso-game 2", "obverso-game 1"));
    seed("bad-header-blank", Edited(freshText, "obverso-game 2\n", "obverso-game 2 "));
    seed("bad-header-crlf", Edited(freshText, "\n", "\r\n"));
    seed("bad-undo-count", Edited(freshText, "000000", "001000"));
    seed("bad-undo-over", Edited(playedText, "003001", "3e9001"));
    seed("bad-upper-digit", Edited(playedText, "a8", "A8"));
    seed("bad-size-one", freshText.substr(0, now) + "1" + freshText.substr(now + 1));
    seed("bad-size-eleven", freshText.substr(0, now) + "b" + freshText.substr(now + 1));
    // A 4 x 4 board's tokens end with the fourth digit of its 25.
    seed("bad-token-past-last", freshText.substr(0, now + 5) + "8" + freshText.substr(now + 6));
    seed("bad-count-over", freshText.substr(0, now + 51) + "3b9aca00" + freshText.substr(now + 59));
    seed("bad-count-negative",
         freshText.substr(0, now + 51) + "ffffffff" + freshText.substr(now + 59));
    seed("bad-mode", freshText.substr(0, now + 59) + "2" + freshText.substr(now + 60));
    seed("bad-blank-digit", freshText.substr(0, now + 60) + " " + freshText.substr(now + 61));
    seed("bad-longer", freshText + "0");
    return 0;
}
