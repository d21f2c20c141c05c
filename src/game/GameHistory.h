// The steps a player can undo and redo: snapshots of the whole game, in bounded memory.
#pragma once

#include "BoardCode.h"

#include <cstddef>
#include <cstdint>
#include <deque>

// Everything a step can change: both boards, the counter, the mode, the size (box and grid)
// and the "max moves" box as it stood.
struct TGameSnapshot {
    std::int32_t Size = 4;
    TTokenBits Board;
    TTokenBits Start;
    std::int32_t MoveCount = 0;
    bool BuildMode = false;
    std::int32_t NbrMoves = 0;

    friend bool operator==(const TGameSnapshot&, const TGameSnapshot&) = default;
};

// Two stacks of snapshots: the states before the steps that can be undone, the newest last,
// and the states that undoing left behind, for redo. Each holds at most Limit; the oldest
// steps go first.
class TGameHistory {
public:
    static constexpr std::size_t Limit = 1000;

    // A new step, from the state before it: what could have been redone is dropped. Answers
    // the step's serial, by which its own command can find it again.
    std::uint64_t Push(const TGameSnapshot& before);
    bool CanUndo() const { return !UndoSteps.empty(); }
    bool CanRedo() const { return !RedoSteps.empty(); }
    // The state to bring back; `now` is kept to go forward to again. Only when possible.
    TGameSnapshot Undo(const TGameSnapshot& now);
    TGameSnapshot Redo(const TGameSnapshot& now);

    // The serial of the newest step that can be undone, 0 when none can.
    std::uint64_t NewestSerial() const { return UndoSteps.empty() ? 0 : UndoSteps.back().Serial; }
    // Forgets the newest step that can be undone, which changed nothing after all.
    void DropNewest();

    struct TEntry {
        TGameSnapshot State;
        std::uint64_t Serial = 0;
    };
    const std::deque<TEntry>& Undoable() const { return UndoSteps; }
    const std::deque<TEntry>& Redoable() const { return RedoSteps; }
    // Replaces both stacks, as a saved game had them; each is cut to Limit, oldest first.
    void Assign(const std::deque<TGameSnapshot>& undoable,
                const std::deque<TGameSnapshot>& redoable);

private:
    void Keep(std::deque<TEntry>& steps, const TGameSnapshot& state);
    // Takes the newest state off one stack, leaving `now` on the other instead.
    TGameSnapshot Cross(std::deque<TEntry>& from, std::deque<TEntry>& to, const TGameSnapshot& now);

    std::deque<TEntry> UndoSteps;
    std::deque<TEntry> RedoSteps; // the next to redo last
    std::uint64_t LastSerial = 0;
};
