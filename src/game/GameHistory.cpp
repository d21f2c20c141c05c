// The undo and redo stacks.
#include "GameHistory.h"

#include <cassert>

void TGameHistory::Keep(std::deque<TEntry>& steps, const TGameSnapshot& state) {
    steps.push_back(TEntry{state, ++LastSerial});
    if (steps.size() > Limit) {
        steps.pop_front();
    }
}

std::uint64_t TGameHistory::Push(const TGameSnapshot& before) {
    RedoSteps.clear();
    Keep(UndoSteps, before);
    return LastSerial;
}

TGameSnapshot TGameHistory::Cross(std::deque<TEntry>& from, std::deque<TEntry>& to,
                                  const TGameSnapshot& now) {
    assert(!from.empty());
    const TGameSnapshot state = from.back().State;
    from.pop_back();
    Keep(to, now);
    return state;
}

TGameSnapshot TGameHistory::Undo(const TGameSnapshot& now) {
    return Cross(UndoSteps, RedoSteps, now);
}

TGameSnapshot TGameHistory::Redo(const TGameSnapshot& now) {
    return Cross(RedoSteps, UndoSteps, now);
}

void TGameHistory::DropNewest() {
    if (!UndoSteps.empty()) {
        UndoSteps.pop_back();
    }
}

void TGameHistory::Assign(const std::deque<TGameSnapshot>& undoable,
                          const std::deque<TGameSnapshot>& redoable) {
    UndoSteps.clear();
    RedoSteps.clear();
    for (const TGameSnapshot& state : undoable) {
        Keep(UndoSteps, state);
    }
    for (const TGameSnapshot& state : redoable) {
        Keep(RedoSteps, state);
    }
}
