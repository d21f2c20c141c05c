#include "GameFixture.h"

namespace {

// A 3 x 3 board with only the centre black needs these five moves, in reading order.
const std::vector<std::string> Centre = {"WWW", "WBW", "WWW"};
const std::vector<std::string> CentreLines = {
    "Solved in 5 moves",      "Move 1: (Col:2  Row:1)", "Move 2: (Col:1  Row:2)",
    "Move 3: (Col:2  Row:2)", "Move 4: (Col:3  Row:2)", "Move 5: (Col:2  Row:3)",
};

class AutoSolveTest : public GameTest {
protected:
    // Runs the action inside the given call of "handle pending messages": call 1 comes
    // before the solve, call k + 1 just after the replay's move k.
    void AtCall(int call, std::function<void()> action) {
        View.OnProcessMessages = [call, action = std::move(action)](int n) {
            if (n == call) {
                action();
            }
        };
    }
    void Solve() {
        View.ProcessCalls = 0;
        View.Sleeps.clear();
        View.CursorLog.clear();
        Game.SolveBtnClick(nullptr);
    }
};

TEST_F(AutoSolveTest, ListsAndPlaysTheSolutionOneMoveAtATime) {
    SetSize(3);
    Game.ModeBtnClick(nullptr);
    View.Click(Game, 1, 1);
    // The window is painted after every move, each time from the board as it then stands.
    std::vector<std::vector<std::string>> seen;
    View.OnProcessMessages = [&](int) { seen.push_back(View.Painted); };
    Solve();

    EXPECT_EQ(View.ListBox, CentreLines);
    EXPECT_EQ(View.Selected, 5);
    EXPECT_EQ(View.MovesLbl, "Moves: 5");
    EXPECT_EQ(Tokens(Board()), White(3));
    EXPECT_EQ(View.Sleeps, std::vector<std::int32_t>(5, 350));
    EXPECT_EQ(View.CursorLog, (std::vector<TCursor>{TCursor::crHourGlass, TCursor::crDefault}));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[1], (std::vector<std::string>{"BBB", "WWW", "WWW"}));
    EXPECT_EQ(seen[5], White(3));
    // Solving in build mode left it, and the built board is still the start of the game.
    EXPECT_FALSE(Game.InBuildMode());
    EXPECT_EQ(View.ModeBtn, "Enter Build mode");
    Game.ResetBtnClick(nullptr);
    EXPECT_EQ(Tokens(Board()), Centre);
}

TEST_F(AutoSolveTest, ReportsABoardWithoutSolution) {
    Game.ModeBtnClick(nullptr);
    View.Click(Game, 0, 0);
    const auto before = Tokens(Board());
    View.ListBox = {"old"};
    std::int32_t countDuringMessage = -1;
    View.OnMessage = [&] { countDuringMessage = static_cast<std::int32_t>(View.ListBox.size()); };
    Solve();
    EXPECT_EQ(View.Messages, std::vector<std::string>{"No solution found"});
    EXPECT_EQ(countDuringMessage, 0);
    EXPECT_EQ(View.Cursor, TCursor::crDefault);
    EXPECT_TRUE(View.ListBox.empty());
    EXPECT_EQ(View.MovesLbl, "Moves: 0");
    EXPECT_EQ(Tokens(Board()), before);
    EXPECT_FALSE(Game.InBuildMode());
    EXPECT_TRUE(View.Sleeps.empty());
}

TEST_F(AutoSolveTest, AnAllWhiteBoardIsSolvedInNoMoves) {
    View.NbrMovesValue = 0;
    Game.New2BtnClick(nullptr);
    Solve();
    EXPECT_EQ(View.ListBox, std::vector<std::string>{"Solved in 0 moves"});
    EXPECT_EQ(View.Selected, -1);
    EXPECT_EQ(View.MovesLbl, "Moves: 0");
    EXPECT_TRUE(View.Sleeps.empty());
}

TEST_F(AutoSolveTest, ABoardOfOneMoveIsSolvedByThatMove) {
    SetSize(6);
    View.NbrMovesValue = 1;
    Game.New2BtnClick(nullptr);
    Solve();
    ASSERT_EQ(View.ListBox.size(), 2u);
    EXPECT_EQ(View.ListBox[0], "Solved in 1 moves");
    EXPECT_EQ(View.Selected, 1);
    EXPECT_EQ(View.MovesLbl, "Moves: 1");
    EXPECT_EQ(Tokens(Board()), White(6));
}

TEST_F(AutoSolveTest, CountsFromZeroAndRestartGoesBackPastThePlayersMoves) {
    SetSize(3);
    const auto start = Tokens(Board());
    View.Click(Game, 0, 0);
    View.Click(Game, 1, 2);
    View.Click(Game, 2, 1);
    Solve();
    const auto steps = View.ListBox.size() - 1;
    EXPECT_EQ(View.MovesLbl, "Moves: " + std::to_string(steps));
    EXPECT_EQ(Tokens(Board()), White(3));
    Game.ResetBtnClick(nullptr);
    EXPECT_EQ(Tokens(Board()), start);
}

TEST_F(AutoSolveTest, SeesWhatRanBeforeTheSolve) {
    Build({"BBW", "BWW", "WWW"});
    AtCall(1, [&] { View.Click(Game, 0, 0); });
    Solve();
    EXPECT_EQ(View.ListBox, std::vector<std::string>{"Solved in 0 moves"});
    EXPECT_EQ(View.MovesLbl, "Moves: 1");
}

TEST_F(AutoSolveTest, BuildModeEnteredBeforeTheSolveIsLeftAgain) {
    SetSize(3);
    AtCall(1, [&] {
        Game.ModeBtnClick(nullptr);
        View.Click(Game, 1, 1);
    });
    Solve();
    EXPECT_FALSE(Game.InBuildMode());
    EXPECT_EQ(View.ModeBtn, "Enter Build mode");
    EXPECT_EQ(View.Instruction, "Click token to flip");
    EXPECT_EQ(View.ListBox, CentreLines);
    EXPECT_EQ(Tokens(Board()), White(3));
    EXPECT_EQ(Tokens(Start()), Centre);
}

TEST_F(AutoSolveTest, GoesOnAfterAPlainClick) {
    Build(Centre);
    AtCall(2, [&] { View.Click(Game, 0, 0); });
    Solve();
    ASSERT_EQ(View.ListBox.size(), 6u);
    EXPECT_EQ(View.ListBox, CentreLines);
    EXPECT_EQ(View.MovesLbl, "Moves: 6");
    // The replay cleared the board but for the player's own move.
    EXPECT_EQ(Tokens(Board()), (std::vector<std::string>{"BBW", "BWW", "WWW"}));
    EXPECT_EQ(View.Sleeps.size(), 5u);
}

TEST_F(AutoSolveTest, EndsWhenItsSolutionLeavesTheBoard) {
    struct Case {
        const char* name;
        std::function<void()> action;
        std::vector<std::string> lines; // the list afterwards
        const char* counter;
    };
    const Case cases[] = {
        {"new random board", [this] { Game.NewBoardBtnClick(nullptr); }, {}, "Moves: 0"},
        {"new limited board",
         [this] {
             View.NbrMovesValue = 2;
             Game.New2BtnClick(nullptr);
         },
         {},
         "Moves: 0"},
        {"restart",
         [this] { Game.ResetBtnClick(nullptr); },
         {CentreLines[0], CentreLines[1], CentreLines[2]},
         "Moves: 0"},
        {"build mode",
         [this] { Game.ModeBtnClick(nullptr); },
         {CentreLines[0], CentreLines[1], CentreLines[2]},
         "Moves: 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(Centre);
        std::vector<std::string> boardAfterAction;
        AtCall(3, [&] {
            c.action();
            boardAfterAction = Tokens(Board());
        });
        Solve();
        EXPECT_EQ(View.ListBox, c.lines);
        EXPECT_EQ(View.MovesLbl, c.counter);
        EXPECT_EQ(Tokens(Board()), boardAfterAction);
        EXPECT_EQ(View.Sleeps.size(), 1u);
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
    EXPECT_EQ(View.MovesLbl, "Moves: 0");
    EXPECT_EQ(Tokens(Start()), Tokens(Board()));
    EXPECT_TRUE(View.Sleeps.empty());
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
    const std::vector<std::string> rest = {
        "Solved in 4 moves",      "Move 1: (Col:1  Row:2)", "Move 2: (Col:2  Row:2)",
        "Move 3: (Col:3  Row:2)", "Move 4: (Col:2  Row:3)",
    };
    EXPECT_EQ(View.ListBox, rest);
    EXPECT_EQ(View.Selected, 4);
    EXPECT_EQ(View.MovesLbl, "Moves: 4");
    EXPECT_EQ(Tokens(Board()), White(3));
    EXPECT_EQ(View.Sleeps.size(), 4u);
    EXPECT_EQ(View.Cursor, TCursor::crDefault);
    EXPECT_FALSE(Game.SolveRunning());
}

} // namespace
