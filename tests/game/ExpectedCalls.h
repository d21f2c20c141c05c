// The calls that the game's shared steps make on the window, as entries of the fake's log,
// for building the expected sequences of the command tests.
#pragma once

#include "FakeView.h"
#include "GameTexts.h"

#include <cstdint>
#include <initializer_list>

// The parts one after another.
inline TCallLog Seq(std::initializer_list<TCallLog> parts) {
    TCallLog all;
    for (const TCallLog& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline TCallLog ShowMoveCountCalls(std::int32_t count) {
    return {Call("SetMovesLblVisible", true),
            Call("SetMovesLblCaption", GameTexts::MovesCaption(count))};
}

inline TCallLog EnterPlayModeCalls() {
    return {Call("SetInstructionCaption", GameTexts::PlayInstruction),
            Call("SetModeBtnCaption", GameTexts::EnterBuildCaption)};
}

inline TCallLog BeginGameCalls() {
    return Seq({{Call("RepaintDrawGrid1")}, ShowMoveCountCalls(0)});
}

inline TCallLog NewBoardBtnClickCalls() {
    return Seq({EnterPlayModeCalls(), BeginGameCalls(), {Call("ClearListBox1")}});
}

// A command as a step: it reads the moves box for its snapshots of the game before and after.
inline TCallLog AsStep(const TCallLog& command) {
    return Seq({{Call("NbrMovesEditValue")}, command, {Call("NbrMovesEditValue")}});
}

// A set-up for the given size, whose cells come out cell pixels a side.
inline TCallLog SetUpBoardCalls(std::int32_t size, std::int32_t cell) {
    return Seq({{Call("SizeEditValue"), Call("SetDrawGrid1ColCount", size),
                 Call("SetDrawGrid1RowCount", size), Call("DrawGrid1ColCount"),
                 Call("SetDrawGrid1DefaultColWidth", cell), Call("DrawGrid1RowCount"),
                 Call("SetDrawGrid1DefaultRowHeight", cell), Call("FitGridToCells")},
                NewBoardBtnClickCalls(),
                ShowMoveCountCalls(0)});
}
