// The game state and every command but "Auto Solve": set-up, moves, modes, new boards, restart.
#include "Game.h"

#include "BoardCode.h"
#include "BoardSize.h"
#include "GameTexts.h"
#include "Generators.h"

// One player command as a step: the state before it is kept for undo when the command has
// changed the game. Commands that run others inside themselves make one step, the outermost.
class TGame::TStep {
public:
    explicit TStep(TGame& game) : Game(game), Outermost(game.StepDepth++ == 0 && game.Started) {
        if (Outermost) {
            Before = Game.Snapshot();
        }
    }
    ~TStep() {
        --Game.StepDepth;
        if (Outermost && Game.Snapshot() != Before) {
            Game.History.Push(Before);
        }
    }
    TStep(const TStep&) = delete;
    TStep& operator=(const TStep&) = delete;

private:
    TGame& Game;
    const bool Outermost;
    TGameSnapshot Before;
};

TGame::TGame(TGameView& view, TRandomSource& random) : View(view), Random(random) {}

TGame::~TGame() = default;

void TGame::FormCreate(TSender) {
    Random.Seed(TimeOfDaySeed());
    // Every board size is laid out from the grid's design size, never from a fitted one.
    GridWidth = View.DrawGrid1Width();
    GridHeight = View.DrawGrid1Height();
    SetUpBoard();
    Started = true;
}

void TGame::SetUpBoard() {
    NewBoards(View.SizeEditValue());
    Board->Clear();
    NewBoardBtnClick(this);
    StartBoard->Assign(*Board);
    MoveCount = 0;
    ShowMoveCount();
    BuildMode = false;
}

void TGame::NewBoards(std::int32_t size) {
    BoardSize = size;
    View.SetDrawGrid1ColCount(BoardSize);
    View.SetDrawGrid1RowCount(BoardSize);
    View.SetDrawGrid1DefaultColWidth(GridWidth / View.DrawGrid1ColCount() - 2);
    View.SetDrawGrid1DefaultRowHeight(GridHeight / View.DrawGrid1RowCount() - 2);
    View.FitGridToCells();
    Board = std::make_unique<TBoard>(BoardSize);
    StartBoard = std::make_unique<TBoard>(BoardSize);
    DropSolution();
}

void TGame::DrawGrid1Click(TSender) {
    const TStep step(*this);
    const std::int32_t col = View.DrawGrid1Col();
    const std::int32_t row = View.DrawGrid1Row();
    if (BuildMode) {
        // A click in build mode turns one token on both boards and is not counted.
        Board->FlipToken(col, row);
        StartBoard->FlipToken(col, row);
    } else {
        Board->MakeMove(col, row);
        ++MoveCount;
        ShowMoveCount();
    }
    View.RepaintDrawGrid1();
}

void TGame::NewBoardBtnClick(TSender) {
    const TStep step(*this);
    EnterPlayMode();
    RandomScramble(*Board, Random);
    DropSolution();
    BeginGame();
    View.ClearListBox1();
}

void TGame::New2BtnClick(TSender) {
    const TStep step(*this);
    EnterPlayMode();
    const std::int32_t requested = View.NbrMovesEditValue();
    const std::int32_t pressed = LimitedScramble(*Board, requested, Random);
    DropSolution();
    if (pressed != requested) {
        View.ShowMessage(GameTexts::OnlyMovesFound(pressed));
        View.SetNbrMovesEditValue(pressed);
    }
    BeginGame();
    View.ClearListBox1();
}

void TGame::ResetBtnClick(TSender) {
    const TStep step(*this);
    EnterPlayMode();
    Board->Assign(*StartBoard);
    DropSolution();
    BeginGame();
}

void TGame::ModeBtnClick(TSender) {
    const TStep step(*this);
    if (BuildMode) {
        // The built board is already in both boards; the counter runs on.
        EnterPlayMode();
        return;
    }
    BuildMode = true;
    ShowMode();
    Board->Clear();
    StartBoard->Clear();
    DropSolution();
    View.RepaintDrawGrid1();
}

void TGame::SizeEditChange(TSender) {
    if (WritingSize) {
        return;
    }
    const TStep step(*this);
    // While the player types, the box can hold any number (1 on the way to 10, say). A
    // board exists only for 2..10, so other values leave everything as it is until the
    // box holds a valid size again.
    const std::int32_t size = View.SizeEditValue();
    if (size < TBoard::MinSize || size > TBoard::MaxSize) {
        return;
    }
    Board.reset();
    StartBoard.reset();
    SetUpBoard();
}

void TGame::ShowMoveCount() {
    View.SetMovesLblVisible(true);
    View.SetMovesLblCaption(GameTexts::MovesCaption(MoveCount));
}

void TGame::BeginGame() {
    MoveCount = 0;
    View.RepaintDrawGrid1();
    StartBoard->Assign(*Board);
    ShowMoveCount();
}

void TGame::EnterPlayMode() {
    BuildMode = false;
    ShowMode();
}

void TGame::ShowMode() {
    View.SetInstructionCaption(
        Tr(BuildMode ? GameTexts::BuildInstruction : GameTexts::PlayInstruction));
    View.SetModeBtnCaption(
        Tr(BuildMode ? GameTexts::EnterPlayCaption : GameTexts::EnterBuildCaption));
}

void TGame::ShowSize(std::int32_t size) {
    if (View.SizeEditValue() != size) {
        WritingSize = true;
        View.SetSizeEditValue(size);
        WritingSize = false;
    }
    if (!Board || BoardSize != size) {
        NewBoards(size);
    }
}

TGameSnapshot TGame::Snapshot() {
    TGameSnapshot state;
    state.Size = Board->Size;
    state.Board = TokenBits(*Board);
    state.Start = TokenBits(*StartBoard);
    state.MoveCount = MoveCount;
    state.BuildMode = BuildMode;
    state.NbrMoves = View.NbrMovesEditValue();
    return state;
}

void TGame::Restore(const TGameSnapshot& state) {
    ShowSize(state.Size);
    SetTokenBits(*Board, state.Board);
    SetTokenBits(*StartBoard, state.Start);
    Board->Moves.clear();
    StartBoard->Moves.clear();
    DropSolution();
    MoveCount = state.MoveCount;
    BuildMode = state.BuildMode;
    ShowMode();
    View.SetNbrMovesEditValue(state.NbrMoves);
    View.ClearListBox1();
    ShowMoveCount();
    View.RepaintDrawGrid1();
}

void TGame::UndoClick(TSender) {
    if (History.CanUndo()) {
        Restore(History.Undo(Snapshot()));
    }
}

void TGame::RedoClick(TSender) {
    if (History.CanRedo()) {
        Restore(History.Redo(Snapshot()));
    }
}

TSavedGame TGame::SaveGame() {
    return {Snapshot(), History.Undoable(), History.Redoable()};
}

void TGame::RestoreGame(const TSavedGame& saved) {
    Restore(saved.Now);
    History.Assign(saved.Undoable, saved.Redoable);
}

std::string TGame::CurrentBoardCode() const {
    return BoardCode(*Board);
}

bool TGame::OpenBoardCode(std::string_view text) {
    const TBoardCodeReading code = ReadBoardCode(text);
    if (code.Error != TBoardCodeError::None) {
        View.ShowMessage(GameTexts::BadBoardCode(code));
        return false;
    }
    const TStep step(*this);
    EnterPlayMode();
    ShowSize(code.Size);
    SetTokenBits(*Board, code.Black);
    Board->Moves.clear();
    DropSolution();
    BeginGame();
    View.ClearListBox1();
    return true;
}
