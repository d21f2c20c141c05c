// The game in progress and the commands behind the window's controls.
#pragma once

#include "Board.h"
#include "GameView.h"
#include "RandomSource.h"

#include <cstdint>
#include <memory>

// The game in progress and the commands behind the window's controls. It reaches the
// window only through TGameView, so it runs the same against the real window and a fake.
//
// The handlers take the sender of their event, which none of them reads.
class TGame {
public:
    using TSender = const void*;

    explicit TGame(TGameView& view, TRandomSource& random = ProgramRandom());
    ~TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    void FormCreate(TSender Sender);
    void DrawGrid1Click(TSender Sender);
    void NewBoardBtnClick(TSender Sender);
    void New2BtnClick(TSender Sender);
    void ResetBtnClick(TSender Sender);
    void ModeBtnClick(TSender Sender);
    void SizeEditChange(TSender Sender);
    void SolveBtnClick(TSender Sender);

    // What the board view paints and what tests inspect; null only before FormCreate.
    const TBoard* CurrentBoard() const { return Board.get(); }
    const TBoard* CurrentStartBoard() const { return StartBoard.get(); }
    std::int32_t CurrentMoveCount() const { return MoveCount; }
    bool InBuildMode() const { return BuildMode; }
    std::int32_t DesignGridWidth() const { return GridWidth; }
    std::int32_t DesignGridHeight() const { return GridHeight; }
    // True while "Auto Solve" runs; it handles messages, so other handlers may run inside it.
    bool SolveRunning() const { return SolveDepth > 0; }

private:
    void SetUpBoard();
    void ShowMoveCount();
    void BeginGame();
    void EnterPlayMode();
    // The solution being replayed, if any, no longer belongs to the board in play.
    void DropSolution() { ++SolutionEpoch; }

    TGameView& View;
    TRandomSource& Random;

    std::unique_ptr<TBoard> Board;
    std::int32_t GridWidth = 0;
    std::int32_t GridHeight = 0;
    std::unique_ptr<TBoard> StartBoard;
    std::int32_t MoveCount = 0;
    bool BuildMode = false;

    // Bumped whenever the board in play is created anew or its move list is emptied or
    // replaced, so that a replay can tell that its solution is gone without ever looking
    // at a board that may have been freed.
    std::uint64_t SolutionEpoch = 0;
    int SolveDepth = 0;
};
