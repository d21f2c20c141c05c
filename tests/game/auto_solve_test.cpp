// "Auto Solve": the order of its steps, its replay, and what runs between two of its steps.
#include "ExpectedCalls.h"
#include "GameFixture.h"

#include <algorithm>

namespace {

using GameTexts::MoveLine;
using GameTexts::SolvedIn;

// A 3 x 3 board with only the centre black needs these five moves, in reading order.
const std::vector<std::string> Centre = {"WWW", "WBW", "WWW"};
const std::vector<TBoardMove> CentreMoves = {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}};

// The list after solving a board with these moves: the count, then one line per move.
std::vector<std::string> Lines(const std::vector<TBoardMove>& moves) {
    std::vector<std::string> lines = {SolvedIn(moves.size())};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        lines.push_back(MoveLine(i + 1, moves[i].Col, moves[i].Row));
    }
    return lines;
}

// Steps 1 to 5, after the snapshot for undo: the counter at 0 and shown, play mode, an empty
// list, the hourglass, and only then the one handling of messages before the solve.
TCallLog BeforeTheSolve() {
    return Seq({{Call("NbrMovesEditValue")},
                ShowMoveCountCalls(0),
                EnterPlayModeCalls(),
                {Call("ClearListBox1"), Call("SetScreenCursor", TCursor::crHourGlass),
                 Call("ProcessMessages")}});
}

// A whole run that finds these moves: the solve, its count line, and each step of the replay.
TCallLog SolvedRun(const std::vector<TBoardMove>& moves) {
    TCallLog log = Seq({BeforeTheSolve(),
                        {Call("SetScreenCursor", TCursor::crDefault),
                         Call("AddListBox1Line", SolvedIn(moves.size()))}});
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto step = static_cast<std::int32_t>(i + 1);
        log = Seq({log,
                   {Call("AddListBox1Line", MoveLine(i + 1, moves[i].Col, moves[i].Row)),
                    Call("ListBox1Count"), Call("SelectListBox1Line", step)},
                   ShowMoveCountCalls(step),
                   {Call("RepaintDrawGrid1"), Call("ProcessMessages"), Call("Sleep", 350)}});
    }
    // The snapshot after, which tells whether the run changed the game.
    return Seq({log, {Call("NbrMovesEditValue")}});
}

class AutoSolveTest : public GameTest {
protected:
    // Runs the action inside the given call of "handle pending messages": call 1 comes
    // before the solve, call k + 1 just after the replay's move k.
    void AtCall(int call, std::function<void()> action) {
        View.OnProcessMessages = [this, call, action = std::move(action)](int n) {
            if (n == call) {
                action();
                ActionEnd = View.Log.size();
            }
        };
    }
    // What the command asked of the window once the scripted action had run.
    TCallLog AfterTheAction() const {
        return TCallLog(View.Log.begin() + static_cast<std::ptrdiff_t>(ActionEnd), View.Log.end());
    }
    void Solve() {
        ActionEnd = 0;
        View.ProcessCalls = 0;
        View.Log.clear();
        Game.SolveBtnClick(nullptr);
    }
    // Two counted moves that cancel out, so that a counter left unreset would show.
    void CountedMoves() {
        View.Click(Game, 0, 0);
        View.Click(Game, 0, 0);
        ASSERT_EQ(View.MovesLbl, GameTexts::MovesCaption(2));
    }

    std::size_t ActionEnd = 0;
};

TEST_F(AutoSolveTest, ListsAndPlaysTheSolutionOneMoveAtATime) {
    SetSize(3);
    CountedMoves();
    Game.ModeBtnClick(nullptr);
    View.Click(Game, 1, 1);
    View.ListBox = {"a line from before"};
    // The window is painted after every move, each time from the board as it then stands.
    std::vector<std::vector<std::string>> seen;
    View.OnProcessMessages = [&](int) { seen.push_back(View.Painted); };
    Solve();

    EXPECT_EQ(View.Log, SolvedRun(CentreMoves));
    EXPECT_EQ(View.ListBox, Lines(CentreMoves));
    EXPECT_EQ(View.Selected, 5);
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(5));
    EXPECT_EQ(Tokens(Board()), White(3));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[1], (std::vector<std::string>{"BBB", "WWW", "WWW"}));
    EXPECT_EQ(seen[5], White(3));
    // Solving in build mode left it, and the built board is still the start of the game.
    EXPECT_FALSE(Game.InBuildMode());
    EXPECT_EQ(View.ModeBtn, GameTexts::EnterBuildCaption);
    Game.ResetBtnClick(nullptr);
    EXPECT_EQ(Tokens(Board()), Centre);
}

TEST_F(AutoSolveTest, SolvesSmallBoardsInTheirFewestMoves) {
    struct TCase {
        const char* Name;
        std::int32_t Size;
        std::int32_t Limit; // the moves box of "New board with max  moves to solve ="
    };
    const TCase cases[] = {
        {"all white: no step, the count line only", 4, 0},
        {"one move away, on a board of six", 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetSize(c.Size);
        View.NbrMovesValue = c.Limit;
        Game.New2BtnClick(nullptr);
        CountedMoves();
        Solve();
        const std::vector<TBoardMove> moves = Board().Moves;
        ASSERT_EQ(moves.size(), static_cast<std::size_t>(c.Limit));
        EXPECT_EQ(View.Log, SolvedRun(moves));
        EXPECT_EQ(View.ListBox, Lines(moves));
        EXPECT_EQ(View.Selected, c.Limit == 0 ? -1 : c.Limit);
        EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(c.Limit));
        EXPECT_EQ(Tokens(Board()), White(c.Size));
    }
}

TEST_F(AutoSolveTest, ReportsABoardWithoutSolution) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Board;
        bool InBuildMode; // pressed while still building, else after counted moves
    };
    const TCase cases[] = {
        {"lone corner of four, in build mode", {"BWWW", "WWWW", "WWWW", "WWWW"}, true},
        {"an inner token of four, after moves", {"WWWW", "WWWW", "WBWW", "WWWW"}, false},
        {"lone corner of five, after moves", {"BWWWW", "WWWWW", "WWWWW", "WWWWW", "WWWWW"}, false},
        {"lone corner of nine, in build mode",
         {"BWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW", "WWWWWWWWW",
          "WWWWWWWWW", "WWWWWWWWW"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.InBuildMode) {
            SetSize(static_cast<std::int32_t>(c.Board.size()));
            CountedMoves();
            Game.ModeBtnClick(nullptr);
            TurnTokens(c.Board);
        } else {
            Build(c.Board);
            CountedMoves();
        }
        const auto before = Tokens(Board());
        View.ListBox = {"a line from before"};
        View.Messages.clear();
        // While the message is up the list is empty, the counter at 0 and the cursor back.
        std::size_t linesDuringMessage = 99;
        std::string counterDuringMessage;
        TCursor cursorDuringMessage = TCursor::crHourGlass;
        View.OnMessage = [&] {
            linesDuringMessage = View.ListBox.size();
            counterDuringMessage = View.MovesLbl;
            cursorDuringMessage = View.Cursor;
        };
        Solve();
        View.OnMessage = nullptr;
        EXPECT_EQ(View.Log,
                  Seq({BeforeTheSolve(),
                       {Call("SetScreenCursor", TCursor::crDefault),
                        Call("ShowMessage", GameTexts::NoSolution), Call("NbrMovesEditValue")}}));
        EXPECT_EQ(View.Messages, std::vector<std::string>{GameTexts::NoSolution});
        EXPECT_EQ(linesDuringMessage, 0u);
        EXPECT_EQ(counterDuringMessage, GameTexts::MovesCaption(0));
        EXPECT_EQ(cursorDuringMessage, TCursor::crDefault);
        EXPECT_TRUE(View.ListBox.empty());
        EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(0));
        EXPECT_EQ(Tokens(Board()), before);
        EXPECT_FALSE(Game.InBuildMode());
    }
}

TEST_F(AutoSolveTest, CountsFromZeroAndRestartGoesBackPastThePlayersMoves) {
    SetSize(3);
    const auto start = Tokens(Board());
    View.Click(Game, 0, 0);
    View.Click(Game, 1, 2);
    View.Click(Game, 2, 1);
    Solve();
    const auto steps = static_cast<std::int32_t>(View.ListBox.size()) - 1;
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(steps));
    EXPECT_EQ(Tokens(Board()), White(3));
    Game.ResetBtnClick(nullptr);
    EXPECT_EQ(Tokens(Board()), start);
}

TEST_F(AutoSolveTest, SeesWhatRanBeforeTheSolve) {
    Build({"BBW", "BWW", "WWW"});
    AtCall(1, [&] { View.Click(Game, 0, 0); });
    Solve();
    EXPECT_EQ(View.ListBox, Lines({}));
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(1));
}

TEST_F(AutoSolveTest, BuildModeEnteredBeforeTheSolveIsLeftAgain) {
    SetSize(3);
    AtCall(1, [&] {
        Game.ModeBtnClick(nullptr);
        View.Click(Game, 1, 1);
    });
    Solve();
    EXPECT_FALSE(Game.InBuildMode());
    EXPECT_EQ(View.ModeBtn, GameTexts::EnterBuildCaption);
    EXPECT_EQ(View.Instruction, GameTexts::PlayInstruction);
    EXPECT_EQ(View.ListBox, Lines(CentreMoves));
    EXPECT_EQ(Tokens(Board()), White(3));
    EXPECT_EQ(Tokens(Start()), Centre);
}

TEST_F(AutoSolveTest, GoesOnAfterAPlainClick) {
    Build(Centre);
    AtCall(2, [&] { View.Click(Game, 0, 0); });
    Solve();
    EXPECT_EQ(View.ListBox, Lines(CentreMoves));
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(6));
    // The replay cleared the board but for the player's own move.
    EXPECT_EQ(Tokens(Board()), (std::vector<std::string>{"BBW", "BWW", "WWW"}));
    EXPECT_EQ(std::count(View.Log.begin(), View.Log.end(), Call("Sleep", 350)), 5);
}

TEST_F(AutoSolveTest, EndsWhenItsSolutionLeavesTheBoard) {
    const std::vector<std::string> all = Lines(CentreMoves);
    const std::vector<std::string> firstTwo(all.begin(), all.begin() + 3);
    struct TCase {
        const char* Name;
        std::function<void()> Action;
        std::vector<std::string> Lines; // the list afterwards
        std::int32_t Counter;
    };
    const TCase cases[] = {
        {"new random board", [this] { Game.NewBoardBtnClick(nullptr); }, {}, 0},
        {"new limited board",
         [this] {
             View.NbrMovesValue = 2;
             Game.New2BtnClick(nullptr);
         },
         {},
         0},
        {"restart", [this] { Game.ResetBtnClick(nullptr); }, firstTwo, 0},
        {"build mode", [this] { Game.ModeBtnClick(nullptr); }, firstTwo, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Build(Centre);
        std::vector<std::string> boardAfterAction;
        AtCall(3, [&] {
            c.Action();
            boardAfterAction = Tokens(Board());
        });
        Solve();
        EXPECT_EQ(View.ListBox, c.Lines);
        EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(c.Counter));
        EXPECT_EQ(Tokens(Board()), boardAfterAction);
        // The replay ends right after the handling of messages in which its solution went.
        EXPECT_EQ(AfterTheAction(), TCallLog{});
        EXPECT_EQ(std::count(View.Log.begin(), View.Log.end(), Call("Sleep", 350)), 1);
        View.OnProcessMessages = nullptr;
    }
}

TEST_F(AutoSolveTest, EndsWhenTheBoardIsFreedBySizeChange) {
    SetSize(6);
    Game.ModeBtnClick(nullptr);
    View.Click(Game, 5, 5);
    View.Click(Game, 0, 2);
    AtCall(2, [&] { SetSize(2); });
    Solve();
    EXPECT_EQ(Board().Size, 2);
    EXPECT_EQ(View.ColCount, 2);
    EXPECT_TRUE(View.ListBox.empty());
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(0));
    EXPECT_EQ(Tokens(Start()), Tokens(Board()));
    EXPECT_EQ(AfterTheAction(), TCallLog{});
    EXPECT_EQ(std::count(View.Log.begin(), View.Log.end(), Call("Sleep", 350)), 0);
}

TEST_F(AutoSolveTest, ASecondSolvePlaysItsOwnSolutionAndTheFirstEnds) {
    Build(Centre);
    bool nested = false;
    View.OnProcessMessages = [&](int n) {
        if (n == 2 && !nested) {
            nested = true;
            Game.SolveBtnClick(nullptr);
        }
    };
    Solve();
    const std::vector<TBoardMove> rest(CentreMoves.begin() + 1, CentreMoves.end());
    EXPECT_EQ(View.ListBox, Lines(rest));
    EXPECT_EQ(View.Selected, 4);
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(4));
    EXPECT_EQ(Tokens(Board()), White(3));
    EXPECT_EQ(std::count(View.Log.begin(), View.Log.end(), Call("Sleep", 350)), 4);
    EXPECT_EQ(View.Cursor, TCursor::crDefault);
    EXPECT_FALSE(Game.SolveRunning());
}

} // namespace
