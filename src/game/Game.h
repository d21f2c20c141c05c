// The game in progress and the commands behind the window's controls.
#pragma once

#include "Board.h"
#include "GameHistory.h"
#include "GameView.h"
#include "RandomSource.h"
#include "SavedGame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

    // Undo brings the game back to what it was before the last step (a move, a turn in build
    // mode, a command that changes the game, a board opened from a code, an "Auto Solve" as a
    // whole); redo brings back what that step had made. Both empty the move list and end a
    // replay. Each does nothing when there is nothing to undo or redo.
    void UndoClick(TSender Sender);
    void RedoClick(TSender Sender);
    bool CanUndo() const { return History.CanUndo(); }
    bool CanRedo() const { return History.CanRedo(); }

    // The code of the board shown; in build mode, of the board being built.
    std::string CurrentBoardCode() const;
    // Starts a game on the board of a code, as a new board does, in one step. A bad code
    // changes nothing: the message box says what is wrong. Answers whether the code was good.
    bool OpenBoardCode(std::string_view text);

    // The whole game as a snapshot, and the game brought back to one, which is no step.
    TGameSnapshot Snapshot();
    void Restore(const TGameSnapshot& state);
    // The game with its steps, to keep; and brought back from what was kept, as no step. The
    // game must have been created.
    TSavedGame SaveGame();
    void RestoreGame(const TSavedGame& saved);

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
    class TStep;
    class TSolveStep;

    void SetUpBoard();
    // Shows a size in the box, without the box's change setting up a new board, and lays the
    // grid and both boards out for it; the boards come out all white.
    void ShowSize(std::int32_t size);
    // Both boards of a size, all white, and the grid laid out for them.
    void NewBoards(std::int32_t size);
    void ShowMode();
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

    TGameHistory History;
    // Steps are recorded once the game has started: its creation is none.
    bool Started = false;
    // The commands running, outermost first; only the outermost records its step.
    int StepDepth = 0;
    // The game writes the size box itself, whose change must then set nothing up.
    bool WritingSize = false;
};
