// The steps a player can undo and redo: snapshots of the whole game, in bounded memory.
#pragma once

#include "BoardCode.h"

#include <cstddef>
#include <cstdint>
#include <vector>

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

// Snapshots in order, the oldest first.
using TGameSnapshots = std::vector<TGameSnapshot>;

// Two stacks of snapshots: the states before the steps that can be undone, the newest last,
// and the states that undoing left behind, for redo. Each holds at most Limit; the oldest
// steps go first.
class TGameHistory {
public:
    static constexpr std::size_t Limit = 1000;

    // A new step, from the state before it: what could have been redone is dropped.
    void Push(const TGameSnapshot& before);
    bool CanUndo() const { return !UndoSteps.empty(); }
    bool CanRedo() const { return !RedoSteps.empty(); }
    // The state to bring back; `now` is kept to go forward to again. Only when possible.
    TGameSnapshot Undo(const TGameSnapshot& now);
    TGameSnapshot Redo(const TGameSnapshot& now);

    // Changes whenever the stacks do: a command that pushed a step knows by it that its step
    // is still the newest.
    std::uint64_t Version() const { return Changes; }
    // Forgets the newest step that can be undone, which changed nothing after all.
    void DropNewest();

    const TGameSnapshots& Undoable() const { return UndoSteps; }
    const TGameSnapshots& Redoable() const { return RedoSteps; } // the next to redo last
    // Replaces both stacks, as a saved game had them; each is cut to Limit, oldest first.
    void Assign(const TGameSnapshots& undoable, const TGameSnapshots& redoable);

private:
    void Keep(TGameSnapshots& steps, const TGameSnapshot& state);
    // Takes the newest state off one stack, leaving `now` on the other instead.
    TGameSnapshot Cross(TGameSnapshots& from, TGameSnapshots& to, const TGameSnapshot& now);

    TGameSnapshots UndoSteps;
    TGameSnapshots RedoSteps;
    std::uint64_t Changes = 0;
};
