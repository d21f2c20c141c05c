// A game in progress as text, written and read back strictly.
#include "SavedGame.h"

#include <algorithm>

namespace {

constexpr std::string_view Header = "obverso-game 2\n";
constexpr std::size_t BoardDigits = TTokenBits::Count / 4;
// Ties the literal 15 in SavedGameLength to the header, newline included: if the header changes
// length alone, compilation stops here.
static_assert(SavedGameLength(0) == Header.size() + 6 + 68);

// The order and widths here must match TFields::Snapshot, which has no field names to go by: 1 +
// 25 + 25 + 8 + 1 + 8 = 68 digits.
void PutSnapshot(std::string& text, const TGameSnapshot& state) {
    PutHex(text, static_cast<std::uint32_t>(state.Size), 1);
    // Every token a board can have, whatever its size.
    text += TokenDigits(state.Board, TTokenBits::Count);
    text += TokenDigits(state.Start, TTokenBits::Count);
    PutHex(text, static_cast<std::uint32_t>(state.MoveCount), 8);
    PutHex(text, state.BuildMode ? 1 : 0, 1);
    PutHex(text, static_cast<std::uint32_t>(state.NbrMoves), 8);
}

// Takes fixed-width fields off the front of the text; the first bad one spoils the reading.
class TFields {
public:
    explicit TFields(std::string_view text) : Text(text) {}

    bool Good() const { return Ok; }

    // A bad field yields 0 and clears Ok for good, so callers can read on and ask Good() once at
    // the end. At moves on even past the end of the text; the start is clamped because substr
    // throws beyond it.
    std::uint32_t Hex(std::size_t digits) {
        const std::string_view field = Text.substr(std::min(At, Text.size()), digits);
        const std::optional<std::uint32_t> value = ReadHex(field);
        Ok = Ok && value && field.size() == digits;
        At += digits;
        return value.value_or(0);
    }

    // The tokens of a board of this size; a bit past its last token is bad.
    TTokenBits Tokens(std::int32_t size) {
        TTokenBits black;
        // Size is one hexadecimal digit, so even a refused one gives at most 15 * 15 and cannot
        // overflow.
        const auto tokens = static_cast<std::size_t>(size * size);
        for (std::size_t digit = 0; digit < BoardDigits; ++digit) {
            const std::uint32_t value = Hex(1);
            for (std::size_t bit = 0; bit < 4; ++bit) {
                const std::size_t token = digit * 4 + bit;
                // The highest bit is the first token. For size 3, a third digit of 4 means token 2
                // * 4 + 1 = 9, one past the last token 8, and spoils the reading.
                if (((value >> (3 - bit)) & 1U) != 0) {
                    Ok = Ok && token < tokens;
                    black.Set(token);
                }
            }
        }
        return black;
    }

    TGameSnapshot Snapshot() {
        TGameSnapshot state;
        state.Size = static_cast<std::int32_t>(Hex(1));
        Ok = Ok && state.Size >= TBoard::MinSize && state.Size <= TBoard::MaxSize;
        state.Board = Tokens(state.Size);
        state.Start = Tokens(state.Size);
        const std::uint32_t count = Hex(8);
        // Compared while still unsigned, so that ffffffff is refused here instead of becoming -1.
        Ok = Ok && count <= static_cast<std::uint32_t>(MaxSavedMoveCount);
        state.MoveCount = static_cast<std::int32_t>(count);
        const std::uint32_t mode = Hex(1);
        Ok = Ok && mode <= 1;
        state.BuildMode = mode == 1;
        // Two's complement, as it was written; the conversion is exact since C++20.
        state.NbrMoves = static_cast<std::int32_t>(Hex(8));
        return state;
    }

private:
    std::string_view Text;
    std::size_t At = 0;
    bool Ok = true;
};

} // namespace

std::string WriteSavedGame(const TSavedGame& game) {
    std::string text(Header);
    // Three digits suffice for a full stack, as 1000 is 3e8. The counts are not checked here, and
    // a longer stack would give a text that ReadSavedGame refuses.
    PutHex(text, static_cast<std::uint32_t>(game.Undoable.size()), 3);
    PutHex(text, static_cast<std::uint32_t>(game.Redoable.size()), 3);
    PutSnapshot(text, game.Now);
    for (const TGameSnapshots* steps : {&game.Undoable, &game.Redoable}) {
        for (const TGameSnapshot& state : *steps) {
            PutSnapshot(text, state);
        }
    }
    return text;
}

std::optional<TSavedGame> ReadSavedGame(std::string_view text) {
    if (text.size() > MaxSavedGameBytes || text.substr(0, Header.size()) != Header) {
        return std::nullopt;
    }
    TFields fields(text.substr(Header.size()));
    const std::size_t undoable = fields.Hex(3);
    const std::size_t redoable = fields.Hex(3);
    // The exact length is settled before any snapshot is read, which bounds the loop below. With 2
    // undo steps and 1 redo step the text must have 15 + 6 + 68 * 4 = 293 characters.
    if (!fields.Good() || undoable > TGameHistory::Limit || redoable > TGameHistory::Limit ||
        text.size() != SavedGameLength(undoable + redoable)) {
        return std::nullopt;
    }
    TSavedGame game;
    game.Now = fields.Snapshot();
    for (std::size_t step = 0; step < undoable + redoable; ++step) {
        (step < undoable ? game.Undoable : game.Redoable).push_back(fields.Snapshot());
    }
    // One check covers every snapshot above, since Ok never turns true again.
    if (!fields.Good()) {
        return std::nullopt;
    }
    return game;
}
