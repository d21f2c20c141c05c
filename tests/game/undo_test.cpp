// Undo and redo: each kind of step undone and redone exactly, the dropped redo, a replay ended
// by undo, the bound of the history, a solve that starts after another step,
// and boards opened from codes.
#include "ExpectedCalls.h"
#include "GameFixture.h"

#include <functional>

namespace {

// Everything a step may change, as the game holds it and as the window shows it.
struct TSeen {
    TGameSnapshot Game;
    std::int32_t SizeBox = 0;
    std::int32_t Cols = 0;
    std::int32_t ColWidth = 0;
    std::string Instruction;
    std::string ModeBtn;
    std::string MovesLbl;
    std::int32_t NbrMovesBox = 0;
    std::vector<std::string> Painted;
    std::vector<std::string> Start;

    friend bool operator==(const TSeen&, const TSeen&) = default;
};

std::ostream& operator<<(std::ostream& out, const TSeen& seen) {
    out << "size box " << seen.SizeBox << ", " << seen.Cols << " cols, " << seen.MovesLbl << ", "
        << seen.ModeBtn << ", moves box " << seen.NbrMovesBox << ", board";
    for (const std::string& row : seen.Painted) {
        out << ' ' << row;
    }
    out << ", start";
    for (const std::string& row : seen.Start) {
        out << ' ' << row;
    }
    return out;
}

class UndoTest : public GameTest {
protected:
    TSeen Seen() {
        View.Paint();
        return {Game.Snapshot(),  View.SizeValue, View.ColCount, View.ColWidth,
                View.Instruction, View.ModeBtn,   View.MovesLbl, View.NbrMovesValue,
                View.Painted,     Tokens(Start())};
    }
    // A game with a history of its own: moves on a 5 x 5 board and the moves box at 7.
    void PlaySome() {
        SetSize(5);
        View.Click(Game, 1, 1);
        View.Click(Game, 3, 2);
        View.NbrMovesValue = 7;
    }
};

TEST_F(UndoTest, EachStepIsUndoneAndRedoneExactly) {
    struct TCase {
        const char* Name;
        std::function<void()> Prepare;
        std::function<void()> Step;
    };
    const TCase cases[] = {
        {"a move", [] {}, [this] { View.Click(Game, 0, 4); }},
        {"a turn in build mode", [this] { Game.ModeBtnClick(nullptr); },
         [this] { View.Click(Game, 2, 2); }},
        {"a new random board", [] {}, [this] { Game.NewBoardBtnClick(nullptr); }},
        {"a new limited board with a shortfall", [this] { View.NbrMovesValue = 40; },
         [this] { Game.New2BtnClick(nullptr); }},
        {"restart", [] {}, [this] { Game.ResetBtnClick(nullptr); }},
        {"a size change", [] {}, [this] { SetSize(8); }},
        {"entering build mode", [] {}, [this] { Game.ModeBtnClick(nullptr); }},
        {"entering play mode",
         [this] {
             Game.ModeBtnClick(nullptr);
             View.Click(Game, 0, 0);
         },
         [this] { Game.ModeBtnClick(nullptr); }},
        {"a board opened from a code", [] {}, [this] { Game.OpenBoardCode("3-108"); }},
        {"a board of the same size opened from a code", [] {},
         [this] { Game.OpenBoardCode("5-0800008"); }},
        {"auto solve", [] {}, [this] { Game.SolveBtnClick(nullptr); }},
        {"auto solve of a board without solution",
         [this] {
             Game.OpenBoardCode("4-8000");
             View.Click(Game, 1, 1);
         },
         [this] { Game.SolveBtnClick(nullptr); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PlaySome();
        c.Prepare();
        const TSeen before = Seen();
        c.Step();
        View.Messages.clear();
        const TSeen after = Seen();
        ASSERT_NE(before, after);

        View.ListBox = {"a line from before"};
        Game.UndoClick(nullptr);
        EXPECT_EQ(Seen(), before);
        EXPECT_TRUE(View.ListBox.empty());
        EXPECT_TRUE(Game.CanRedo());

        View.ListBox = {"a line from before"};
        Game.RedoClick(nullptr);
        EXPECT_EQ(Seen(), after);
        EXPECT_TRUE(View.ListBox.empty());
        EXPECT_FALSE(Game.CanRedo());

        Game.UndoClick(nullptr);
        EXPECT_EQ(Seen(), before);
        // Neither undo nor redo showed a message or ran a command again.
        EXPECT_TRUE(View.Messages.empty());
    }
}

TEST_F(UndoTest, StepsUndoOneAfterAnotherBackToTheStart) {
    const TSeen start = Seen();
    EXPECT_FALSE(Game.CanUndo());
    std::vector<TSeen> states = {start};
    View.Click(Game, 0, 0);
    states.push_back(Seen());
    SetSize(3);
    states.push_back(Seen());
    Game.ModeBtnClick(nullptr);
    states.push_back(Seen());
    View.Click(Game, 1, 1);
    states.push_back(Seen());
    Game.ModeBtnClick(nullptr);
    states.push_back(Seen());
    View.Click(Game, 2, 2);
    states.push_back(Seen());
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Game.CanUndo());
        Game.UndoClick(nullptr);
        EXPECT_EQ(Seen(), states[i - 1]);
    }
    EXPECT_FALSE(Game.CanUndo());
    // With nothing left to undo, undo changes nothing.
    Game.UndoClick(nullptr);
    EXPECT_EQ(Seen(), start);
    for (std::size_t i = 1; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        Game.RedoClick(nullptr);
        EXPECT_EQ(Seen(), states[i]);
    }
    EXPECT_FALSE(Game.CanRedo());
}

TEST_F(UndoTest, ANewStepDropsWhatCouldHaveBeenRedone) {
    View.Click(Game, 0, 0);
    View.Click(Game, 1, 0);
    Game.UndoClick(nullptr);
    Game.UndoClick(nullptr);
    ASSERT_TRUE(Game.CanRedo());
    View.Click(Game, 3, 3);
    const TSeen now = Seen();
    EXPECT_FALSE(Game.CanRedo());
    Game.RedoClick(nullptr);
    EXPECT_EQ(Seen(), now);
}

TEST_F(UndoTest, CommandsThatChangeNothingAreNoSteps) {
    // A restart of a game not yet played, a size outside 2..10, and a solve of a solved board.
    Game.ResetBtnClick(nullptr);
    SetSize(11);
    Game.OpenBoardCode("4-0000");
    ASSERT_TRUE(Game.CanUndo());
    Game.UndoClick(nullptr);
    Game.RedoClick(nullptr);
    Game.SolveBtnClick(nullptr);
    EXPECT_EQ(View.ListBox, std::vector<std::string>{GameTexts::SolvedIn(0)});
    Game.UndoClick(nullptr);
    EXPECT_FALSE(Game.CanUndo());
}

TEST_F(UndoTest, UndoDuringTheReplayEndsItWithTheBoardAsItWasWhenPressed) {
    Build({"WWW", "WBW", "WWW"});
    View.Click(Game, 0, 0);
    const TSeen pressed = Seen();
    int sleeps = 0;
    View.OnProcessMessages = [&](int call) {
        // Call 1 comes before the solve, call 3 just after the replay's second move.
        if (call == 3) {
            Game.UndoClick(nullptr);
        }
    };
    View.Log.clear();
    Game.SolveBtnClick(nullptr);
    View.OnProcessMessages = nullptr;
    for (const std::string& call : View.Log) {
        sleeps += call == Call("Sleep", 350) ? 1 : 0;
    }
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(Seen(), pressed);
    EXPECT_TRUE(View.ListBox.empty());
    // Redo brings back what the replay had made when it was undone: two of its moves.
    Game.RedoClick(nullptr);
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(2));
    Game.UndoClick(nullptr);
    EXPECT_EQ(Seen(), pressed);
}

TEST_F(UndoTest, AStepInsideTheReplayIsAStepOfItsOwn) {
    Build({"WWW", "WBW", "WWW"});
    const TSeen pressed = Seen();
    View.OnProcessMessages = [&](int call) {
        if (call == 2) {
            View.Click(Game, 0, 0);
        }
    };
    Game.SolveBtnClick(nullptr);
    View.OnProcessMessages = nullptr;
    const TSeen solved = Seen();
    ASSERT_EQ(View.MovesLbl, GameTexts::MovesCaption(6));
    // Back through the replay's moves after the click, the click, and the replay before it.
    Game.UndoClick(nullptr);
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(2));
    Game.UndoClick(nullptr);
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(1));
    Game.UndoClick(nullptr);
    EXPECT_EQ(Seen(), pressed);
    Game.RedoClick(nullptr);
    Game.RedoClick(nullptr);
    Game.RedoClick(nullptr);
    EXPECT_EQ(Seen(), solved);
}

TEST_F(UndoTest, ASolveThatStartsAfterAStepUndoesToTheBoardItsReplayStartedFrom) {
    // The step runs inside the handling of messages before the solve, so the replay starts
    // from the board that step left; undo after the replay goes back to that board.
    struct TCase {
        const char* Name;
        std::function<void()> Step;
    };
    const TCase cases[] = {
        {"a move", [this] { View.Click(Game, 0, 0); }},
        {"a new random board", [this] { Game.NewBoardBtnClick(nullptr); }},
        {"a board opened from a code", [this] { Game.OpenBoardCode("3-1d0"); }},
        {"an undo", [this] { Game.UndoClick(nullptr); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Build({"WWW", "WBW", "WWW"});
        View.Click(Game, 2, 0);
        const TSeen pressed = Seen();
        TSeen started;
        View.ProcessCalls = 0;
        View.OnProcessMessages = [&](int call) {
            if (call == 1) {
                c.Step();
                started = Seen();
            }
        };
        Game.SolveBtnClick(nullptr);
        View.OnProcessMessages = nullptr;
        ASSERT_GE(View.ListBox.size(), 3U) << "the replay played at least two moves";
        ASSERT_EQ(Tokens(Board()), White(3));
        const TSeen solved = Seen();

        Game.UndoClick(nullptr);
        EXPECT_EQ(Seen(), started);
        Game.RedoClick(nullptr);
        EXPECT_EQ(Seen(), solved);
        // Further back, past the step, to the game as it was when "Auto Solve" was pressed.
        while (Game.CanUndo() && Seen() != pressed) {
            Game.UndoClick(nullptr);
        }
        EXPECT_EQ(Seen(), pressed);
    }
}

TEST_F(UndoTest, TheHistoryKeepsTheLastThousandSteps) {
    // The number the player is told, not the one the code holds.
    constexpr std::int32_t Kept = 1000;
    // Moves on the top left token alternate between two boards; the counter tells them apart.
    constexpr std::int32_t Steps = Kept + 5;
    for (std::int32_t i = 0; i < Steps; ++i) {
        View.Click(Game, 0, 0);
    }
    for (std::int32_t i = 0; i < Kept; ++i) {
        ASSERT_TRUE(Game.CanUndo()) << i;
        Game.UndoClick(nullptr);
    }
    EXPECT_FALSE(Game.CanUndo());
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(Steps - Kept));
    for (std::int32_t i = 0; i < Kept; ++i) {
        ASSERT_TRUE(Game.CanRedo()) << i;
        Game.RedoClick(nullptr);
    }
    EXPECT_FALSE(Game.CanRedo());
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(Steps));
}

TEST_F(UndoTest, AGoodCodeStartsAGameOnItsBoard) {
    SetSize(6);
    Game.ModeBtnClick(nullptr);
    View.NbrMovesValue = 9;
    View.ListBox = {"a line from before"};
    ASSERT_TRUE(Game.OpenBoardCode(" https://example.org/#3-108\n"));
    EXPECT_EQ(BoardSize, 3);
    EXPECT_EQ(View.SizeValue, 3);
    EXPECT_EQ(View.ColCount, 3);
    EXPECT_EQ(View.ColWidth, 265 / 3 - 2);
    EXPECT_EQ(Tokens(Board()), (std::vector<std::string>{"WWW", "BWW", "WWB"}));
    EXPECT_EQ(Tokens(Start()), Tokens(Board()));
    EXPECT_FALSE(Game.InBuildMode());
    EXPECT_EQ(View.ModeBtn, GameTexts::EnterBuildCaption);
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(0));
    EXPECT_TRUE(View.ListBox.empty());
    EXPECT_EQ(View.NbrMovesValue, 9);
    EXPECT_EQ(Game.CurrentBoardCode(), "3-108");
    // Restart goes back to the opened board.
    View.Click(Game, 1, 1);
    Game.ResetBtnClick(nullptr);
    EXPECT_EQ(Game.CurrentBoardCode(), "3-108");
}

TEST_F(UndoTest, ABadCodeSaysWhatIsWrongAndChangesNothing) {
    struct TCase {
        const char* Code;
        std::string Message;
    };
    const std::string lead = "This is no board code: ";
    const TCase cases[] = {
        {"12-0", lead + "it must begin with the board size, 2 to 10, and a \"-\"."},
        {"4-000", lead + "a 4 x 4 board takes 4 digits after the \"-\", not 3."},
        {"4-00z0", lead + "\"z\" is no hexadecimal digit (0-9, a-f)."},
        {"4-00 00", lead + "a blank is no hexadecimal digit (0-9, a-f)."},
        {"4-00\0010", // a control character, octal 001, then '0'
         lead + "the character U+0001 is no hexadecimal digit (0-9, a-f)."},
        // Characters that show nothing or turn the text are named by their number; others
        // show as themselves, whole; a byte that begins no UTF-8 character is only named.
        {"4-0\u202e00", lead + "the character U+202E is no hexadecimal digit (0-9, a-f)."},
        {"4-0\xef\xbb\xbf"
         "00",
         lead + "the character U+FEFF is no hexadecimal digit (0-9, a-f)."},
        {"4-0\U000E0041"
         "00",
         lead + "the character U+E0041 is no hexadecimal digit (0-9, a-f)."},
        {"4-0\u00a000", lead + "a blank is no hexadecimal digit (0-9, a-f)."},
        {"10-035499812462a8644b14020c\u2170",
         lead + "\"\u2170\" is no hexadecimal digit (0-9, a-f)."},
        {"4-0\xff"
         "00",
         lead + "a character is no hexadecimal digit (0-9, a-f)."},
        {"2-", lead + "a 2 x 2 board takes 1 digit after the \"-\", not 0."},
        {"3-001", lead + "the bits after the last token must be 0."},
        {"4-000000000000000000000000000000", lead + "it is longer than any board code."},
    };
    PlaySome();
    View.Click(Game, 0, 0);
    Game.UndoClick(nullptr);
    const TSeen before = Seen();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        View.Messages.clear();
        EXPECT_FALSE(Game.OpenBoardCode(c.Code));
        EXPECT_EQ(View.Messages, std::vector<std::string>{c.Message});
        EXPECT_EQ(Seen(), before);
        EXPECT_TRUE(Game.CanRedo());
    }
}

TEST_F(UndoTest, InBuildModeTheCodeIsTheBoardBeingBuilt) {
    SetSize(2);
    Game.ModeBtnClick(nullptr);
    EXPECT_EQ(Game.CurrentBoardCode(), "2-0");
    View.Click(Game, 1, 1);
    EXPECT_EQ(Game.CurrentBoardCode(), "2-1");
}

TEST_F(UndoTest, ASavedGameComesBackWithItsSteps) {
    PlaySome();
    Game.ModeBtnClick(nullptr);
    View.Click(Game, 4, 4);
    Game.UndoClick(nullptr);
    const TSeen saved = Seen();
    const TSavedGame kept = Game.SaveGame();
    ASSERT_EQ(ReadSavedGame(WriteSavedGame(kept)), kept);

    SetSize(9);
    View.Click(Game, 0, 0);
    Game.RestoreGame(kept);
    EXPECT_EQ(Seen(), saved);
    Game.RedoClick(nullptr);
    EXPECT_TRUE(Game.InBuildMode());
    Game.UndoClick(nullptr);
    Game.UndoClick(nullptr);
    EXPECT_FALSE(Game.InBuildMode());
    EXPECT_EQ(View.SizeValue, 5);
    EXPECT_EQ(View.MovesLbl, GameTexts::MovesCaption(2));
}

} // namespace
