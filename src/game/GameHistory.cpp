// The undo and redo stacks.
#include "GameHistory.h"

#include <cassert>

// The length is checked after the append, so a stack holds Limit + 1 states for a moment and one
// erase is enough: the 1001st state pushes out the first.
void TGameHistory::Keep(TGameSnapshots& steps, const TGameSnapshot& state) {
    ++Changes;
    steps.push_back(state);
    if (steps.size() > Limit) {
        steps.erase(steps.begin());
    }
}

void TGameHistory::Push(const TGameSnapshot& before) {
    RedoSteps.clear();
    Keep(UndoSteps, before);
}

TGameSnapshot TGameHistory::Cross(TGameSnapshots& from, TGameSnapshots& to,
                                  const TGameSnapshot& now) {
    assert(!from.empty());
    // Copied before the pop, since a reference from back() would dangle once its element is gone.
    const TGameSnapshot state = from.back();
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
        ++Changes;
        UndoSteps.pop_back();
    }
}

void TGameHistory::Assign(const TGameSnapshots& undoable, const TGameSnapshots& redoable) {
    ++Changes;
    const auto newest = [](const TGameSnapshots& steps) {
        // The length test comes first because, in a stack shorter than Limit, end() - Limit would
        // point before the beginning. Of 1200 steps the first 200 are left out.
        return TGameSnapshots(
            steps.size() > Limit ? steps.end() - static_cast<std::ptrdiff_t>(Limit) : steps.begin(),
            steps.end());
    };
    UndoSteps = newest(undoable);
    RedoSteps = newest(redoable);
}
