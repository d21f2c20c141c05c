// A game in progress as text, written and read back strictly.
#include "SavedGame.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::string_view Header = "obverso-game 1";

std::string SnapshotText(const TGameSnapshot& state) {
    return BoardCode(state.Size, state.Board) + ' ' + BoardCode(state.Size, state.Start) + ' ' +
           std::to_string(state.MoveCount) + ' ' + (state.BuildMode ? "build" : "play") + ' ' +
           std::to_string(state.NbrMoves);
}

// The text up to the next separator, taken off the front.
std::string_view Take(std::string_view& text, char separator) {
    const std::size_t end = text.find(separator);
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return field;
}

// A whole number as WriteSavedGame writes one: an optional '-' when negative, no leading zero.
std::optional<std::int64_t> ReadNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 10 || (text.front() == '0' && text.size() > 1) ||
        (negative && text == "0")) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// A board's code exactly as written: good, and in the one spelling BoardCode gives.
std::optional<TBoardCodeReading> ReadExactCode(std::string_view text) {
    const TBoardCodeReading code = ReadBoardCode(text);
    if (code.Error != TBoardCodeError::None || BoardCode(code.Size, code.Black) != text) {
        return std::nullopt;
    }
    return code;
}

std::optional<TGameSnapshot> ReadSnapshot(std::string_view text) {
    // Five fields between four single blanks.
    if (std::count(text.begin(), text.end(), ' ') != 4) {
        return std::nullopt;
    }
    const auto board = ReadExactCode(Take(text, ' '));
    const auto start = ReadExactCode(Take(text, ' '));
    const auto count = ReadNumber(Take(text, ' '));
    const std::string_view mode = Take(text, ' ');
    const auto nbrMoves = ReadNumber(Take(text, ' '));
    if (!board || !start || board->Size != start->Size || !count || *count < 0 ||
        *count > MaxSavedMoveCount || (mode != "play" && mode != "build") || !nbrMoves ||
        *nbrMoves < std::numeric_limits<std::int32_t>::min() ||
        *nbrMoves > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    TGameSnapshot state;
    state.Size = board->Size;
    state.Board = board->Black;
    state.Start = start->Black;
    state.MoveCount = static_cast<std::int32_t>(*count);
    state.BuildMode = mode == "build";
    state.NbrMoves = static_cast<std::int32_t>(*nbrMoves);
    return state;
}

} // namespace

std::string WriteSavedGame(const TSavedGame& game) {
    std::string text(Header);
    text += "\nnow " + SnapshotText(game.Now) + '\n';
    for (const TGameSnapshot& state : game.Undoable) {
        text += "undo " + SnapshotText(state) + '\n';
    }
    for (const TGameSnapshot& state : game.Redoable) {
        text += "redo " + SnapshotText(state) + '\n';
    }
    return text + "end\n";
}

std::optional<TSavedGame> ReadSavedGame(std::string_view text) {
    if (text.size() > MaxSavedGameBytes || Take(text, '\n') != Header) {
        return std::nullopt;
    }
    TSavedGame game;
    bool haveNow = false;
    for (;;) {
        // Every line ends in a line end, and the text in its last line: a cut text is nothing.
        if (text.find('\n') == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view line = Take(text, '\n');
        if (line == "end") {
            break;
        }
        const std::string_view kind = Take(line, ' ');
        const std::optional<TGameSnapshot> state = ReadSnapshot(line);
        if (!state) {
            return std::nullopt;
        }
        // The lines come in their order: the game, then the undo steps, then the redo steps.
        if (kind == "now" && !haveNow) {
            game.Now = *state;
            haveNow = true;
        } else if (kind == "undo" && haveNow && game.Redoable.empty() &&
                   game.Undoable.size() < TGameHistory::Limit) {
            game.Undoable.push_back(*state);
        } else if (kind == "redo" && haveNow && game.Redoable.size() < TGameHistory::Limit) {
            game.Redoable.push_back(*state);
        } else {
            return std::nullopt;
        }
    }
    if (!haveNow || !text.empty()) {
        return std::nullopt;
    }
    return game;
}
