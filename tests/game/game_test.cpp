// The game's commands on the fake window: set-up, clicks, new boards, restart, build mode.
#include "ExpectedCalls.h"
#include "GameFixture.h"

#include <limits>
#include <set>
#include <utility>

namespace {

using GameTexts::MovesCaption;

// Compares two token grids cell by cell and gives the differing cells as (col, row), the order
// Click takes, although the strings are indexed row first. The second grid must be at least as
// large as the first, because it is indexed without a bounds check.
std::set<std::pair<int, int>> Changed(const std::vector<std::string>& before,
                                      const std::vector<std::string>& after) {
    std::set<std::pair<int, int>> cells;
    for (std::size_t row = 0; row < before.size(); ++row) {
        for (std::size_t col = 0; col < before[row].size(); ++col) {
            if (before[row][col] != after[row][col]) {
                cells.insert({static_cast<int>(col), static_cast<int>(row)});
            }
        }
    }
    return cells;
}

TEST_F(GameTest, StartsWithAScrambledFourByFourInPlayMode) {
    EXPECT_EQ(BoardSize, 4);
    EXPECT_EQ(Board().Size, 4);
    EXPECT_EQ(Start().Size, 4);
    // The fake window starts with 5 columns and 5 rows, so a 4 here can only have been written by
    // the set-up.
    EXPECT_EQ(View.ColCount, 4);
    EXPECT_EQ(View.RowCount, 4);
    EXPECT_EQ(View.ColWidth, 64);
    EXPECT_EQ(View.RowHeight, 64);
    // Fitting shrinks the grid to its cells: 4 columns of 64 plus a line each, plus 3, make 263.
    // The design width below must stay at 265 all the same, since later sizes are computed from
    // it.
    EXPECT_EQ(View.GridWidth, 263);
    EXPECT_EQ(View.GridHeight, 263);
    EXPECT_EQ(Game.DesignGridWidth(), 265);
    EXPECT_TRUE(View.MovesVisible);
    EXPECT_EQ(View.MovesLbl, MovesCaption(0));
    EXPECT_EQ(View.ModeBtn, GameTexts::EnterBuildCaption);
    EXPECT_EQ(View.Instruction, GameTexts::PlayInstruction);
    EXPECT_TRUE(View.ListBox.empty());
    EXPECT_FALSE(Game.InBuildMode());
    EXPECT_EQ(Tokens(Start()), Tokens(Board()));
    EXPECT_TRUE(Board().Moves.empty());
    // The fixture paints once after FormCreate, so this compares what was read through the
    // window's side with the board itself.
    EXPECT_EQ(View.Painted, Tokens(Board()));
    // The design size is read before the first set-up.
    EXPECT_EQ(View.Log,
              Seq({{Call("DrawGrid1Width"), Call("DrawGrid1Height")}, SetUpBoardCalls(4, 64)}));
}

TEST_F(GameTest, EverySizeIsLaidOutFromTheDesignSize) {
    // Outer sides of the fitted grid for sizes 2..10; a size laid out from a fitted grid
    // instead of the design size would come out smaller.
    const int outer[] = {265, 264, 263, 263, 261, 255, 259, 255, 253};
    // Going down from 10 makes a wrong base visible at once. Size 10 leaves a grid of 253, and 253
    // / 9 - 2 would give cells of 26, while the design size gives 265 / 9 - 2 = 27.
    for (int size = 10; size >= 2; --size) {
        SetSize(size);
        SCOPED_TRACE(size);
        EXPECT_EQ(BoardSize, size);
        EXPECT_EQ(Board().Size, size);
        EXPECT_EQ(Start().Size, size);
        EXPECT_EQ(View.ColCount, size);
        EXPECT_EQ(View.ColWidth, 265 / size - 2);
        EXPECT_EQ(View.RowHeight, 265 / size - 2);
        // Each entry is size * (cell + 1) + 3. For size 7 the cell is 265 / 7 - 2 = 35, so the
        // side is 7 * 36 + 3 = 255.
        EXPECT_EQ(View.GridWidth, outer[size - 2]);
        EXPECT_EQ(View.GridHeight, outer[size - 2]);
        EXPECT_EQ(View.MovesLbl, MovesCaption(0));
        EXPECT_EQ(Tokens(Start()), Tokens(Board()));
        View.Paint();
    }
}

TEST_F(GameTest, SizesOutsideTwoToTenChangeNothing) {
    SetSize(6);
    // One counted move takes the counter to 1, so a refused size that still began a new game would
    // show as a counter back at 0.
    View.Click(Game, 2, 2);
    const auto before = Tokens(Board());
    // The address is kept as well as the tokens: a board replaced by an equal one would pass a
    // comparison of tokens alone.
    const TBoard* board = Game.CurrentBoard();
    for (std::int32_t size : {1, 0, 11, 25, -5, std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max()}) {
        // Cleared in every round, so that the log holds this one attempt: the box is read and
        // nothing else on the window is touched.
        View.Log.clear();
        SetSize(size);
        EXPECT_EQ(View.Log, AsStep({Call("SizeEditValue")})) << size;
        EXPECT_EQ(BoardSize, 6) << size;
        EXPECT_EQ(Game.CurrentBoard(), board) << size;
        EXPECT_EQ(View.ColCount, 6);
        EXPECT_EQ(View.MovesLbl, MovesCaption(1));
    }
    EXPECT_EQ(Tokens(Board()), before);
    // Back inside the range, the box sets up anew.
    SetSize(2);
    EXPECT_EQ(Board().Size, 2);
    EXPECT_EQ(View.ColCount, 2);
    EXPECT_EQ(View.ColWidth, 130);
}

TEST_F(GameTest, AClickInPlayModeIsACountedMove) {
    SetSize(4);
    const auto before = Tokens(Board());
    // The set-up may have left a repaint request behind. With the mark cleared first, a true value
    // after the click comes from the click.
    View.PaintPending = false;
    View.Click(Game, 0, 0);
    // A move turns the cell and its direct neighbours. In the corner (0, 0) two of those lie off
    // the board and are skipped, not wrapped round, which leaves three changed cells.
    EXPECT_EQ(Changed(before, Tokens(Board())),
              (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_EQ(View.MovesLbl, MovesCaption(1));
    EXPECT_TRUE(View.PaintPending);
    // The start of the game is not touched.
    EXPECT_EQ(Tokens(Start()), before);
}

TEST_F(GameTest, ClearingTheBoardBringsNoMessageAndTheCountGoesOn) {
    // These three black tokens are exactly what a move at (0, 0) turns, so a single click clears
    // the board. Build leaves the counter at 0 because clicks in build mode are not counted.
    Build({"BBW", "BWW", "WWW"});
    View.Click(Game, 0, 0);
    EXPECT_EQ(Tokens(Board()), White(3));
    EXPECT_EQ(View.MovesLbl, MovesCaption(1));
    EXPECT_TRUE(View.Messages.empty());
    // A click on the cleared board is still an ordinary move and takes the counter from 1 to 2.
    View.Click(Game, 1, 1);
    EXPECT_EQ(View.MovesLbl, MovesCaption(2));
}

TEST_F(GameTest, BuildModeTurnsSingleTokensOnBothBoards) {
    // The columns run 0, 1, 2, 3, 0, which gives five counted moves. The counter must then survive
    // both the switch to build mode and the clicks made there.
    for (int i = 0; i < 5; ++i) {
        View.Click(Game, i % 4, 1);
    }
    EXPECT_EQ(View.MovesLbl, MovesCaption(5));
    View.ListBox = {"kept"};

    Game.ModeBtnClick(nullptr);
    EXPECT_TRUE(Game.InBuildMode());
    EXPECT_EQ(View.Instruction, GameTexts::BuildInstruction);
    // The check above compares with a shared constant and would follow a change to it; the fixed
    // length notices an edit that makes the text longer or shorter.
    EXPECT_EQ(View.Instruction.size(), 126u);
    EXPECT_EQ(View.ModeBtn, GameTexts::EnterPlayCaption);
    // Entering build mode wipes the start board too, not just the board in play, so building
    // begins from white on both.
    EXPECT_EQ(Tokens(Board()), White(4));
    EXPECT_EQ(Tokens(Start()), White(4));
    EXPECT_EQ(View.MovesLbl, MovesCaption(5));
    EXPECT_EQ(View.ListBox, std::vector<std::string>{"kept"});

    // Column 2, row 3 turns one token and none of its neighbours. It must reach the start board as
    // well, or the restart at the end of this test would bring back a white board.
    View.Click(Game, 2, 3);
    const std::vector<std::string> built = {"WWWW", "WWWW", "WWWW", "WWBW"};
    EXPECT_EQ(Tokens(Board()), built);
    EXPECT_EQ(Tokens(Start()), built);
    EXPECT_EQ(View.MovesLbl, MovesCaption(5));

    Game.ModeBtnClick(nullptr);
    EXPECT_FALSE(Game.InBuildMode());
    EXPECT_EQ(View.Instruction, GameTexts::PlayInstruction);
    EXPECT_EQ(View.ModeBtn, GameTexts::EnterBuildCaption);
    EXPECT_EQ(Tokens(Board()), built);
    // Play goes on from the old count, 5 to 6, and this move also makes the board differ from the
    // built one, so the restart has something to undo.
    View.Click(Game, 0, 0);
    EXPECT_EQ(View.MovesLbl, MovesCaption(6));

    Game.ResetBtnClick(nullptr);
    EXPECT_EQ(Tokens(Board()), built);
    EXPECT_EQ(View.MovesLbl, MovesCaption(0));
    EXPECT_FALSE(Game.InBuildMode());
}

TEST_F(GameTest, RestartReturnsToTheStartAndKeepsTheList) {
    const auto start = Tokens(Board());
    // The two moves turn separate groups of five and four cells, so nine tokens differ from the
    // start and a restart that did nothing would fail.
    View.Click(Game, 1, 1);
    View.Click(Game, 3, 2);
    // The line is put straight into the fake list, without a solve, because only its survival
    // matters here.
    View.ListBox = {GameTexts::SolvedIn(2)};
    Game.ResetBtnClick(nullptr);
    EXPECT_EQ(Tokens(Board()), start);
    EXPECT_EQ(View.MovesLbl, MovesCaption(0));
    EXPECT_EQ(View.ListBox, std::vector<std::string>{GameTexts::SolvedIn(2)});
}

TEST_F(GameTest, NewBoardsBeginAGameAndEmptyTheList) {
    // Both commands share one signature and must leave the same state. ModeBtnClick toggles, so
    // the second round really enters build mode only because the first command left it.
    for (auto command : {&TGame::NewBoardBtnClick, &TGame::New2BtnClick}) {
        Game.ModeBtnClick(nullptr);
        View.Click(Game, 1, 1);
        View.ListBox = {"line"};
        (Game.*command)(nullptr);
        EXPECT_FALSE(Game.InBuildMode());
        EXPECT_EQ(View.Instruction, GameTexts::PlayInstruction);
        EXPECT_EQ(View.ModeBtn, GameTexts::EnterBuildCaption);
        EXPECT_TRUE(View.ListBox.empty());
        EXPECT_EQ(View.MovesLbl, MovesCaption(0));
        EXPECT_EQ(Tokens(Start()), Tokens(Board()));
        EXPECT_TRUE(View.PaintPending);
    }
}

TEST_F(GameTest, NewLimitedBoardReportsAShortfall) {
    struct TCase {
        std::int32_t Requested;
        bool Message;         // "Only ... moves found." with the number pressed
        std::int32_t Pressed; // and the moves box afterwards
    };
    // The board is the fixture's 4 x 4, and 16 is its number of cells. A request of 20 is cut to
    // 16 with a message, one of -3 is raised to 0 with a message, and 0 itself is met exactly and
    // stays silent.
    const TCase cases[] = {
        {0, false, 0},
        {-3, true, 0},
        {20, true, 16},
        {4, false, 4},
        {1, false, 1},
        {std::numeric_limits<std::int32_t>::max(), true, 16},
        {std::numeric_limits<std::int32_t>::min(), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Requested);
        View.Messages.clear();
        View.NbrMovesValue = c.Requested;
        // While the box is open the board is already new but the game has not begun, and the
        // moves box still holds the request.
        std::string labelDuringMessage;
        // No case with a message requests 0, so this starting value cannot pass for the request if
        // the callback never runs.
        std::int32_t boxDuringMessage = 0;
        View.OnMessage = [&] {
            labelDuringMessage = View.MovesLbl;
            boxDuringMessage = View.NbrMovesValue;
        };
        // Brings the counter to 1 in every round. The label read while the message is open then
        // proves that the reset to 0 comes later.
        View.Click(Game, 0, 0);
        View.Log.clear();
        Game.New2BtnClick(nullptr);
        // The box is rewritten only once the player has closed the message.
        const TCallLog shortfall =
            c.Message ? TCallLog{Call("ShowMessage", GameTexts::OnlyMovesFound(c.Pressed)),
                                 Call("SetNbrMovesEditValue", c.Pressed)}
                      : TCallLog{};
        // Play mode comes before the moves box is read, and the list is emptied last, after the
        // game has begun.
        EXPECT_EQ(View.Log, AsStep(Seq({EnterPlayModeCalls(),
                                        {Call("NbrMovesEditValue")},
                                        shortfall,
                                        BeginGameCalls(),
                                        {Call("ClearListBox1")}})));
        if (c.Message) {
            EXPECT_EQ(View.Messages,
                      std::vector<std::string>{GameTexts::OnlyMovesFound(c.Pressed)});
            EXPECT_EQ(labelDuringMessage, MovesCaption(1));
            EXPECT_EQ(boxDuringMessage, c.Requested);
        } else {
            EXPECT_TRUE(View.Messages.empty());
        }
        // Without a message the number pressed equals the request, so this also shows that the box
        // was left alone.
        EXPECT_EQ(View.NbrMovesValue, c.Pressed);
        EXPECT_EQ(View.MovesLbl, MovesCaption(0));
        // A request of 0 or less presses nothing, and the new board stays white.
        if (c.Requested <= 0) {
            EXPECT_EQ(Tokens(Board()), White(4));
        }
    }
}

TEST_F(GameTest, ASizeChangeSetsUpInOrder) {
    struct TCase {
        std::int32_t Size;
        std::int32_t Cell; // 265 div size - 2
    };
    // The sizes both grow and shrink. For 7, 265 / 7 is 37 in whole numbers, less 2 gives 35.
    const TCase cases[] = {{2, 130}, {7, 35}, {10, 24}, {4, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        // Each round starts from build mode, so the expected calls must hold when the set-up also
        // has to leave that mode. The log is cleared afterwards to keep the switch itself out of
        // it.
        Game.ModeBtnClick(nullptr);
        View.Log.clear();
        SetSize(c.Size);
        EXPECT_EQ(View.Log,
                  AsStep(Seq({{Call("SizeEditValue")}, SetUpBoardCalls(c.Size, c.Cell)})));
        View.Paint();
    }
}

TEST_F(GameTest, ASizeChangeLeavesBuildModeAndStartsAfresh) {
    Game.ModeBtnClick(nullptr);
    // Turns one token on both boards, which the size change must discard along with the mode.
    View.Click(Game, 0, 0);
    View.ListBox = {"line"};
    SetSize(10);
    EXPECT_FALSE(Game.InBuildMode());
    EXPECT_EQ(View.ModeBtn, GameTexts::EnterBuildCaption);
    EXPECT_EQ(View.Instruction, GameTexts::PlayInstruction);
    EXPECT_EQ(Board().Size, 10);
    EXPECT_EQ(View.ColWidth, 24);
    EXPECT_EQ(View.GridWidth, 253);
    EXPECT_TRUE(View.ListBox.empty());
    EXPECT_EQ(View.MovesLbl, MovesCaption(0));
    EXPECT_EQ(Tokens(Start()), Tokens(Board()));
    View.Paint();
    // Painting reads every cell of the board in play, so equality here shows the window following
    // the new 10 x 10 board.
    EXPECT_EQ(View.Painted, Tokens(Board()));
}

} // namespace
