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

TGameSnapshot TGameHistory::Undo(const TGameSnapshot& now) {
    assert(CanUndo());
    const TGameSnapshot back = UndoSteps.back().State;
    UndoSteps.pop_back();
    Keep(RedoSteps, now);
    return back;
}

TGameSnapshot TGameHistory::Redo(const TGameSnapshot& now) {
    assert(CanRedo());
    const TGameSnapshot forward = RedoSteps.back().State;
    RedoSteps.pop_back();
    Keep(UndoSteps, now);
    return forward;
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
