// The game state and every command but "Auto Solve": set-up, moves, modes, new boards, restart.
#include "Game.h"

#include "BoardSize.h"
#include "GameTexts.h"
#include "Generators.h"

TGame::TGame(TGameView& view, TRandomSource& random) : View(view), Random(random) {}

TGame::~TGame() = default;

void TGame::FormCreate(TSender) {
    Random.Seed(TimeOfDaySeed());
    // Every board size is laid out from the grid's design size, never from a fitted one.
    GridWidth = View.DrawGrid1Width();
    GridHeight = View.DrawGrid1Height();
    SetUpBoard();
}

void TGame::SetUpBoard() {
    BoardSize = View.SizeEditValue();
    View.SetDrawGrid1ColCount(BoardSize);
    View.SetDrawGrid1RowCount(BoardSize);
    View.SetDrawGrid1DefaultColWidth(GridWidth / View.DrawGrid1ColCount() - 2);
    View.SetDrawGrid1DefaultRowHeight(GridHeight / View.DrawGrid1RowCount() - 2);
    View.FitGridToCells();
    Board = std::make_unique<TBoard>(BoardSize);
    StartBoard = std::make_unique<TBoard>(BoardSize);
    DropSolution();
    Board->Clear();
    NewBoardBtnClick(this);
    StartBoard->Assign(*Board);
    MoveCount = 0;
    ShowMoveCount();
    BuildMode = false;
}

void TGame::DrawGrid1Click(TSender) {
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
    EnterPlayMode();
    RandomScramble(*Board, Random);
    DropSolution();
    BeginGame();
    View.ClearListBox1();
}

void TGame::New2BtnClick(TSender) {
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
    EnterPlayMode();
    Board->Assign(*StartBoard);
    DropSolution();
    BeginGame();
}

void TGame::ModeBtnClick(TSender) {
    if (BuildMode) {
        // The built board is already in both boards; the counter runs on.
        EnterPlayMode();
        return;
    }
    BuildMode = true;
    View.SetInstructionCaption(GameTexts::BuildInstruction);
    View.SetModeBtnCaption(GameTexts::EnterPlayCaption);
    Board->Clear();
    StartBoard->Clear();
    DropSolution();
    View.RepaintDrawGrid1();
}

void TGame::SizeEditChange(TSender) {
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
    View.SetInstructionCaption(GameTexts::PlayInstruction);
    View.SetModeBtnCaption(GameTexts::EnterBuildCaption);
}
