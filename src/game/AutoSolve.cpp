// "Auto Solve": the solve, the move list and the replay that handles messages between moves.
#include "Game.h"

#include "GameTexts.h"
#include "Solver.h"

namespace {
constexpr std::int32_t ReplayPauseMs = 350;

// Keeps SolveRunning() true for the whole command, however it ends.
class TDepthGuard {
public:
    explicit TDepthGuard(int& depth) : Depth(depth) { ++Depth; }
    ~TDepthGuard() { --Depth; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;

private:
    int& Depth;
};
} // namespace

// "Auto Solve" is one step, from the state when it was pressed to where its replay left the
// game. Other steps may run inside it; its own changes after them form a step of their own.
class TGame::TSolveStep {
public:
    explicit TSolveStep(TGame& game) : Game(game) { Begin(); }
    ~TSolveStep() {
        if (Game.Started && Game.History.Version() == Version &&
            Game.History.Undoable().back() == Game.Snapshot()) {
            Game.History.DropNewest();
        }
    }
    TSolveStep(const TSolveStep&) = delete;
    TSolveStep& operator=(const TSolveStep&) = delete;

    // Again after handling messages, where another step, or an undo, may have run.
    void Resume() {
        if (Game.History.Version() != Version) {
            Begin();
        }
    }

private:
    void Begin() {
        if (Game.Started) {
            Game.History.Push(Game.Snapshot());
        }
        Version = Game.History.Version();
    }

    TGame& Game;
    std::uint64_t Version = 0;
};

void TGame::SolveBtnClick(TSender) {
    const TDepthGuard running(SolveDepth);
    TSolveStep step(*this);
    MoveCount = 0;
    ShowMoveCount();
    EnterPlayMode();
    View.ClearListBox1();
    View.SetScreenCursor(TCursor::crHourGlass);
    // Lets the emptied list, the counter and the cursor show before the solve; whatever
    // runs here acts before the solve, which takes the board as it is left.
    View.ProcessMessages();
    step.Resume();
    // The command leaves the game in play mode, also when the input just handled entered
    // build mode: the replay's counted moves would otherwise split Board from StartBoard.
    if (BuildMode) {
        EnterPlayMode();
    }
    const bool ok = SolveBoard(*Board);
    View.SetScreenCursor(TCursor::crDefault);
    if (!ok) {
        View.ShowMessage(Tr(GameTexts::NoSolution));
        return;
    }
    DropSolution();
    const std::uint64_t epoch = SolutionEpoch;
    const std::size_t steps = Board->Moves.size();
    View.AddListBox1Line(GameTexts::SolvedIn(steps));
    for (std::size_t i = 1; i <= steps; ++i) {
        const TBoardMove move = Board->Moves[i - 1];
        View.AddListBox1Line(GameTexts::MoveLine(i, move.Col, move.Row));
        View.SelectListBox1Line(View.ListBox1Count() - 1);
        Board->MakeMove(move.Col, move.Row);
        ++MoveCount;
        ShowMoveCount();
        View.RepaintDrawGrid1();
        View.ProcessMessages();
        // Any handler may have run just now. The replay ends at once when its solution is
        // no longer on the board in play (a new board, a restart, build mode, a size
        // change, a second solve); after a plain click it goes on.
        if (SolutionEpoch != epoch) {
            return;
        }
        step.Resume();
        View.Sleep(ReplayPauseMs);
    }
}
