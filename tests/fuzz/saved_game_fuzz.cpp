// Fuzzes the reading of a saved game, text that comes back from the browser's storage: the
// reader takes exactly the texts the writer writes, and nothing cut off from one; and every
// game written reads back as it was. Each input is read as a text, and its bytes also make a
// game, which is written, read back, and read again with a few edits.
#include "FuzzBytes.h"
#include "SavedGame.h"

#include <limits>
#include <string>
#include <string_view>

namespace {

bool Holds(const TGameSnapshot& state) {
    return state.Size >= TBoard::MinSize && state.Size <= TBoard::MaxSize &&
           NoneBeyond(state.Board, state.Size) && NoneBeyond(state.Start, state.Size) &&
           state.MoveCount >= 0 && state.MoveCount <= MaxSavedMoveCount;
}

void CheckReading(std::string_view text) {
    const std::optional<TSavedGame> game = ReadSavedGame(text);
    if (!game) {
        return;
    }
    Check(game->Undoable.size() <= TGameHistory::Limit &&
              game->Redoable.size() <= TGameHistory::Limit,
          "a saved game holds no more steps than the history keeps");
    Check(Holds(game->Now), "the game read is one the game can be in");
    for (const auto* steps : {&game->Undoable, &game->Redoable}) {
        for (const TGameSnapshot& state : *steps) {
            Check(Holds(state), "every step read is one the game can be in");
        }
    }
    const std::string written = WriteSavedGame(*game);
    Check(ReadSavedGame(written) == game, "a saved game written again reads back the same");
    Check(written == text, "the reader takes only the text the writer writes");
    // A text cut off after any of its snapshots, or by one digit, is no saved game.
    Check(!ReadSavedGame(text.substr(0, text.size() - 1)), "a text cut by a digit is nothing");
    for (std::size_t steps = 0; SavedGameLength(steps) < text.size(); ++steps) {
        Check(!ReadSavedGame(text.substr(0, SavedGameLength(steps))),
              "a text cut off after a snapshot is nothing");
    }
}

TGameSnapshot Snapshot(TFuzzBytes& bytes) {
    TGameSnapshot state;
    state.Size = bytes.BoardSize();
    state.Board = bytes.Tokens(state.Size);
    state.Start = bytes.Tokens(state.Size);
    const std::uint8_t flags = bytes.Byte();
    state.BuildMode = (flags & 1U) != 0;
    // The bounds of the counter and of the box come often; any value in them as well.
    switch ((flags >> 1U) % 4) {
    case 0:
        state.MoveCount = static_cast<std::int32_t>(bytes.Word() % (MaxSavedMoveCount + 1U));
        break;
    case 1:
        state.MoveCount = MaxSavedMoveCount;
        break;
    default:
        state.MoveCount = bytes.Byte();
    }
    switch ((flags >> 3U) % 4) {
    case 0:
        state.NbrMoves = static_cast<std::int32_t>(bytes.Word());
        break;
    case 1:
        state.NbrMoves = std::numeric_limits<std::int32_t>::min();
        break;
    case 2:
        state.NbrMoves = std::numeric_limits<std::int32_t>::max();
        break;
    default:
        state.NbrMoves = bytes.Byte();
    }
    return state;
}

// A game from the fuzzer's bytes, within what the game can be in, written and read back.
void CheckWritten(TFuzzBytes& bytes) {
    TSavedGame game;
    const std::uint8_t counts = bytes.Byte();
    game.Now = Snapshot(bytes);
    for (unsigned i = 0; i < counts % 8U; ++i) {
        game.Undoable.push_back(Snapshot(bytes));
    }
    for (unsigned i = 0; i < counts / 32U; ++i) {
        game.Redoable.push_back(Snapshot(bytes));
    }
    const std::string text = WriteSavedGame(game);
    Check(ReadSavedGame(text) == game, "a game written reads back as it was");
    CheckReading(text);
    // A few bytes changed, added or taken out: texts near a good one, which a fuzzer seldom
    // reaches from bytes alone.
    std::string edited = text;
    for (unsigned edit = 1 + bytes.Byte() % 4U; edit > 0; --edit) {
        const std::size_t at = bytes.Word() % (edited.size() + 1);
        const std::uint8_t kind = bytes.Byte();
        const char c = static_cast<char>(bytes.Byte());
        if (kind % 3 == 0 || at == edited.size()) {
            edited.insert(at, 1, c);
        } else if (kind % 3 == 1) {
            edited[at] = c;
        } else {
            edited.erase(at, 1);
        }
    }
    CheckReading(edited);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckReading(std::string_view(reinterpret_cast<const char*>(data), size));
    TFuzzBytes bytes(data, size);
    CheckWritten(bytes);
    return 0;
}
