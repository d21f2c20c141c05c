// What a screen reader finds in the window: the grid as a table of named cells that press as a
// click would, and a name on every control.
#include "DrawGrid.h"
#include "Form1.h"
#include "GameTexts.h"
#include "GridAccessible.h"
#include "IntSpinBox.h"
#include "UiTestSupport.h"
#include "WindowTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int Side = StartSide;
constexpr int N = StartCount;

// What the grid tells a screen reader, caught where the grid hands its notices on. Offscreen
// Qt's accessibility never turns active, so Qt itself would pass nothing on.
class TAccessibilityRecorder {
public:
    explicit TAccessibilityRecorder(TDrawGrid* Grid) : Grid(Grid) {
        Grid->OnAccessibleNotice = [this](QAccessibleEvent& Notice) { Record(Notice); };
    }
    ~TAccessibilityRecorder() { Grid->OnAccessibleNotice = nullptr; }
    TAccessibilityRecorder(const TAccessibilityRecorder&) = delete;
    TAccessibilityRecorder& operator=(const TAccessibilityRecorder&) = delete;

    // The children named by the notices of one type, in the order sent.
    std::vector<int> Children(QAccessible::Event Type) const {
        std::vector<int> Found;
        for (const auto& [NoticeType, Child] : Notices) {
            if (NoticeType == Type) {
                Found.push_back(Child);
            }
        }
        return Found;
    }
    int Resets() const { return ModelResets; }
    void Clear() {
        Notices.clear();
        ModelResets = 0;
    }

private:
    void Record(QAccessibleEvent& Notice) {
        EXPECT_EQ(Notice.object(), Grid);
        if (Notice.type() == QAccessible::TableModelChanged) {
            const auto& Change = static_cast<QAccessibleTableModelChangeEvent&>(Notice);
            ModelResets += Change.modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset;
            return;
        }
        Notices.emplace_back(Notice.type(), Notice.child());
    }

    TDrawGrid* Grid;
    std::vector<std::pair<QAccessible::Event, int>> Notices;
    int ModelResets = 0;
};

// The cells of a plus around (Col, Row) on an N x N board, as child indices in reading order.
std::vector<int> PlusAround(int Col, int Row, int Count) {
    std::vector<int> Indices;
    for (int R = 0; R < Count; ++R) {
        for (int C = 0; C < Count; ++C) {
            if ((C == Col && std::abs(R - Row) <= 1) || (R == Row && std::abs(C - Col) == 1)) {
                Indices.push_back(R * Count + C);
            }
        }
    }
    return Indices;
}

// A 4 x 4 grid over a board of its own, turned as the game turns it: the picked cell and its
// orthogonal neighbours. Another control can take the focus from the grid.
class GridAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallGridAccessibleFactory();
        Window.resize(600, 400);
        Grid = new TDrawGrid(&Window);
        Grid->setGeometry(20, 20, 265, 265);
        Grid->setAccessibleName(QStringLiteral("Board"));
        Other = new QPushButton(QStringLiteral("Other"), &Window);
        Other->setGeometry(400, 20, 80, 25);
        Grid->SetColCount(N);
        Grid->SetRowCount(N);
        Grid->SetDefaultColWidth(Side);
        Grid->SetDefaultRowHeight(Side);
        FitGridToCells(*Grid);
        // A board that is not symmetric, so that a turn in the wrong place shows.
        White = {true, false, true,  true, false, false, true, true,
                 true, true,  false, true, true,  false, true, false};
        Grid->OnCellText = [this](std::int32_t Col, std::int32_t Row) {
            return White[Index(Col, Row)] ? QStringLiteral("white") : QStringLiteral("black");
        };
        Grid->OnClick = [this] {
            ++Clicks;
            const int Col = Grid->Col();
            const int Row = Grid->Row();
            const int Around[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& D : Around) {
                const int C = Col + D[0];
                const int R = Row + D[1];
                if (C >= 0 && C < N && R >= 0 && R < N) {
                    White[Index(C, R)] = !White[Index(C, R)];
                }
            }
            // As the window does after every turn.
            Grid->Invalidate();
        };
        // As the window's start-up repaint does: what the cells show is known from the start.
        Grid->Invalidate();
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Grid->setFocus();
        Table = QAccessible::queryAccessibleInterface(Grid);
        ASSERT_NE(Table, nullptr);
    }

    static std::size_t Index(int Col, int Row) { return static_cast<std::size_t>(Row * N + Col); }

    QAccessibleInterface* CellAt(int Col, int Row) const {
        return Table->tableInterface()->cellAt(Row, Col);
    }

    QWidget Window;
    TDrawGrid* Grid = nullptr;
    QPushButton* Other = nullptr;
    QAccessibleInterface* Table = nullptr;
    std::vector<bool> White;
    int Clicks = 0;
};

TEST_F(GridAccessibleTest, IsATableOfCellsNamedByPlaceAndSide) {
    EXPECT_EQ(Table->role(), QAccessible::Table);
    EXPECT_EQ(Table->text(QAccessible::Name), "Board");
    QAccessibleTableInterface* T = Table->tableInterface();
    ASSERT_NE(T, nullptr);
    EXPECT_EQ(T->columnCount(), N);
    EXPECT_EQ(T->rowCount(), N);
    EXPECT_EQ(Table->childCount(), N * N);

    // Children in reading order, and cellAt takes the row first.
    const struct {
        int Index, Col, Row;
        const char* Side;
    } Cases[] = {
        {0, 0, 0, "white"}, {1, 1, 0, "black"},  {9, 1, 2, "white"},
        {6, 2, 1, "white"}, {13, 1, 3, "black"}, {15, 3, 3, "black"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Index);
        QAccessibleInterface* Cell = Table->child(C.Index);
        ASSERT_NE(Cell, nullptr);
        EXPECT_EQ(Cell, CellAt(C.Col, C.Row));
        EXPECT_EQ(Cell->role(), QAccessible::Cell);
        EXPECT_EQ(Cell->text(QAccessible::Name), GridCellName(C.Col, C.Row, C.Side));
        EXPECT_EQ(Cell->parent(), Table);
        EXPECT_EQ(Table->indexOfChild(Cell), C.Index);
        QAccessibleTableCellInterface* TC = Cell->tableCellInterface();
        ASSERT_NE(TC, nullptr);
        EXPECT_EQ(TC->columnIndex(), C.Col);
        EXPECT_EQ(TC->rowIndex(), C.Row);
        EXPECT_EQ(TC->table(), Table);
        // The cell's place on the screen, and the table finds it there.
        const QRect Expected(Grid->mapToGlobal(CellCentre(C.Col, C.Row) - QPoint(32, 32)),
                             QSize(Side, Side));
        EXPECT_EQ(Cell->rect(), Expected);
        EXPECT_EQ(Table->childAt(Expected.center().x(), Expected.center().y()), Cell);
    }
    EXPECT_EQ(Table->child(N * N), nullptr);
    EXPECT_EQ(CellAt(N, 0), nullptr);
    EXPECT_EQ(CellAt(0, -1), nullptr);

    // Without a text from the owner a cell is named by its place alone.
    Grid->OnCellText = nullptr;
    EXPECT_EQ(CellAt(2, 3)->text(QAccessible::Name), GridCellName(2, 3, QString()));
}

TEST_F(GridAccessibleTest, CountsFollowTheGridAndOldCellsAreDropped) {
    QAccessibleInterface* Corner = CellAt(3, 3);
    QAccessibleInterface* Kept = CellAt(1, 1);
    ASSERT_NE(Corner, nullptr);
    const QAccessible::Id CornerId = QAccessible::uniqueId(Corner);
    const QAccessible::Id KeptId = QAccessible::uniqueId(Kept);
    // Made and registered once: asking again gives the same interface and id.
    EXPECT_EQ(CellAt(3, 3), Corner);
    EXPECT_EQ(QAccessible::uniqueId(CellAt(3, 3)), CornerId);
    EXPECT_EQ(QAccessible::accessibleInterface(CornerId), Corner);

    Grid->SetColCount(3);
    Grid->SetRowCount(5);
    QAccessibleTableInterface* T = Table->tableInterface();
    EXPECT_EQ(T->columnCount(), 3);
    EXPECT_EQ(T->rowCount(), 5);
    EXPECT_EQ(Table->childCount(), 15);
    EXPECT_EQ(CellAt(3, 0), nullptr);
    Grid->OnCellText = nullptr;
    EXPECT_EQ(Table->child(14)->text(QAccessible::Name), GridCellName(2, 4, QString()));
    // A cell the grid no longer has is no longer valid, whoever still holds it.
    EXPECT_FALSE(Corner->isValid());

    // The grid announces a change of size as a reset of the table, which lets its cells go.
    QAccessibleTableModelChangeEvent Reset(Grid, QAccessibleTableModelChangeEvent::ModelReset);
    T->modelChange(&Reset);
    EXPECT_EQ(QAccessible::accessibleInterface(CornerId), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(KeptId), nullptr);
    QAccessibleInterface* Fresh = CellAt(1, 1);
    ASSERT_NE(Fresh, nullptr);
    EXPECT_EQ(Fresh->text(QAccessible::Name), GridCellName(1, 1, QString()));
    EXPECT_NE(QAccessible::uniqueId(Fresh), KeptId);
}

TEST_F(GridAccessibleTest, CellsGoWithTheGrid) {
    const QAccessible::Id TableId = QAccessible::uniqueId(Table);
    std::vector<QAccessible::Id> Ids;
    for (int I = 0; I < N * N; ++I) {
        Ids.push_back(QAccessible::uniqueId(Table->child(I)));
    }
    delete Grid;
    Grid = nullptr;
    EXPECT_EQ(QAccessible::accessibleInterface(TableId), nullptr);
    for (const QAccessible::Id Id : Ids) {
        EXPECT_EQ(QAccessible::accessibleInterface(Id), nullptr) << Id;
    }
}

TEST_F(GridAccessibleTest, PressTurnsWhatAClickTurns) {
    const std::vector<bool> Start = White;
    const struct { int Col, Row; } Cases[] = {{0, 0}, {1, 2}, {3, 3}, {2, 0}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << "cell " << C.Col << ", " << C.Row);
        // A click, from another control holding the focus.
        White = Start;
        Clicks = 0;
        Other->setFocus();
        QTest::mouseClick(Grid, Qt::LeftButton, {}, CellCentre(C.Col, C.Row));
        const std::vector<bool> Clicked = White;
        EXPECT_EQ(Clicks, 1);

        White = Start;
        Clicks = 0;
        Other->setFocus();
        QAccessibleInterface* Cell = CellAt(C.Col, C.Row);
        const QString Before = Cell->text(QAccessible::Name);
        QAccessibleActionInterface* Action = Cell->actionInterface();
        ASSERT_NE(Action, nullptr);
        EXPECT_EQ(Action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        Action->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(Clicks, 1);
        EXPECT_EQ(White, Clicked);
        EXPECT_TRUE(Grid->hasFocus());
        EXPECT_EQ(Grid->Col(), C.Col);
        EXPECT_EQ(Grid->Row(), C.Row);
        // The name is read afresh: the pressed token turned.
        EXPECT_NE(Cell->text(QAccessible::Name), Before);
    }
}

TEST_F(GridAccessibleTest, PressDoesNothingWhereAClickCouldNot) {
    QAccessibleActionInterface* Action = CellAt(1, 1)->actionInterface();
    ASSERT_NE(Action, nullptr);

    Grid->setEnabled(false);
    EXPECT_TRUE(Action->actionNames().isEmpty());
    Action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Clicks, 0);
    Grid->setEnabled(true);

    // A modal box in front of the window takes every click.
    QDialog Box;
    Box.setWindowModality(Qt::ApplicationModal);
    Box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &Box);
    Action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Clicks, 0);
    Box.close();

    Action->doAction(QStringLiteral("SetFocus"));
    EXPECT_EQ(Clicks, 0);
    Action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Clicks, 1);
}

TEST_F(GridAccessibleTest, FocusFollowsTheCurrentCell) {
    const auto FocusedCells = [this] {
        std::vector<int> Focused;
        for (int I = 0; I < Table->childCount(); ++I) {
            if (Table->child(I)->state().focused) {
                Focused.push_back(I);
            }
        }
        return Focused;
    };
    ASSERT_TRUE(Grid->hasFocus());
    EXPECT_EQ(Table->focusChild(), CellAt(0, 0));
    EXPECT_EQ(FocusedCells(), std::vector<int>{0});

    QTest::keyClick(Grid, Qt::Key_Right);
    EXPECT_EQ(Table->focusChild(), CellAt(1, 0));
    QTest::keyClick(Grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Table->focusChild(), CellAt(3, 3));
    EXPECT_EQ(FocusedCells(), std::vector<int>{15});

    // A press makes the cell under the pointer current before any release.
    QTest::mousePress(Grid, Qt::LeftButton, {}, CellCentre(2, 1));
    EXPECT_EQ(Table->focusChild(), CellAt(2, 1));
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, CellCentre(2, 1));

    Other->setFocus();
    EXPECT_EQ(Table->focusChild(), nullptr);
    EXPECT_TRUE(FocusedCells().empty());
    EXPECT_TRUE(CellAt(2, 1)->state().focusable);
}

TEST_F(GridAccessibleTest, AScreenReaderHearsTheFocusFollowTheCurrentCell) {
    Other->setFocus();
    QCoreApplication::processEvents();
    TAccessibilityRecorder Heard(Grid);

    Grid->setFocus();
    // The cell's focus is queued behind the grid's own.
    QCoreApplication::processEvents();
    QTest::keyClick(Grid, Qt::Key_Right);
    QTest::keyClick(Grid, Qt::Key_End, Qt::ControlModifier);
    QTest::mousePress(Grid, Qt::LeftButton, {}, CellCentre(2, 1));
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, CellCentre(2, 1));
    const QPoint Pos = CellCentre(2, 1);
    QWheelEvent Notch(Pos, Grid->mapToGlobal(Pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Grid, &Notch);
    // Keys that leave the cell where it is tell nothing.
    QTest::keyClick(Grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(Grid, Qt::Key_Up);
    // Each cell the current cell moved to, in turn.
    EXPECT_EQ(Heard.Children(QAccessible::Focus), (std::vector<int>{0, 1, 15, 6, 10, 0}));

    // Without the focus no cell has it: a smaller grid moves the current cell silently.
    QTest::keyClick(Grid, Qt::Key_End, Qt::ControlModifier);
    Other->setFocus();
    QCoreApplication::processEvents();
    Heard.Clear();
    Grid->SetColCount(2);
    Grid->SetRowCount(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_TRUE(Heard.Children(QAccessible::Focus).empty());
    // Each change of a count resets the table.
    EXPECT_EQ(Heard.Resets(), 2);
}

TEST_F(GridAccessibleTest, AScreenReaderHearsEachTurnedCellOnceAndNoOther) {
    TAccessibilityRecorder Heard(Grid);
    QTest::mouseClick(Grid, Qt::LeftButton, {}, CellCentre(1, 2));
    EXPECT_EQ(Heard.Children(QAccessible::NameChanged), PlusAround(1, 2, N));

    // A repaint with nothing turned tells nothing.
    Heard.Clear();
    Grid->Invalidate();
    EXPECT_TRUE(Heard.Children(QAccessible::NameChanged).empty());

    // A corner turns three.
    QTest::mouseClick(Grid, Qt::LeftButton, {}, CellCentre(3, 3));
    EXPECT_EQ(Heard.Children(QAccessible::NameChanged), (std::vector<int>{11, 14, 15}));

    // A turn and its undoing between two repaints leave nothing to tell.
    Heard.Clear();
    const auto Click = Grid->OnClick;
    Grid->OnClick = nullptr;
    for (int I = 0; I < 2; ++I) {
        for (int Cell : PlusAround(0, 0, N)) {
            White[static_cast<std::size_t>(Cell)] = !White[static_cast<std::size_t>(Cell)];
        }
    }
    Grid->Invalidate();
    Grid->OnClick = Click;
    EXPECT_TRUE(Heard.Children(QAccessible::NameChanged).empty());
}

// The real window: every control named by its caption or its role, and the board's cells by
// the board in play.
class Form1AccessibleTest : public TForm1Fixture {
protected:
    void SetUp() override {
        InstallGridAccessibleFactory();
        TForm1Fixture::SetUp();
    }
    static QString NameOf(QWidget* Control) {
        QAccessibleInterface* Iface = QAccessible::queryAccessibleInterface(Control);
        return Iface ? Iface->text(QAccessible::Name) : QStringLiteral("<none>");
    }
};

TEST_F(Form1AccessibleTest, EveryControlHasAName) {
    const std::string MovesZero = GameTexts::MovesCaption(0);
    const struct {
        QWidget* Control;
        const char* Name;
    } Cases[] = {
        {Form->DrawGrid1, WindowTexts::BoardName},
        {Form->ListBox1, WindowTexts::MovesListName},
        {Form->NewBoardBtn, WindowTexts::NewBoardBtn},
        {Form->ResetBtn, WindowTexts::ResetBtn},
        {Form->Memo1, WindowTexts::HelpName},
        {Form->MovesLbl, MovesZero.c_str()},
        {Form->ModeBtn, GameTexts::EnterBuildCaption},
        {Form->Instruction, GameTexts::PlayInstruction},
        {Form->SizeEdit, WindowTexts::SizeEditName},
        {Form->Label1, WindowTexts::BoardSizeLabel},
        {Form->StatusBar1, WindowTexts::StatusBarName},
        {Form->New2Btn, WindowTexts::New2Btn},
        {Form->NbrMovesEdit, WindowTexts::NbrMovesEditName},
        {Form->SolveBtn, WindowTexts::SolveBtn},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(NameOf(C.Control), C.Name) << C.Control->metaObject()->className();
    }
    // A spin box's focus lives in its edit, which a screen reader announces.
    for (TIntSpinBox* Box : {Form->SizeEdit, Form->NbrMovesEdit}) {
        auto* Edit = Box->findChild<QLineEdit*>();
        ASSERT_NE(Edit, nullptr);
        EXPECT_EQ(NameOf(Edit), NameOf(Box));
    }
}

TEST_F(Form1AccessibleTest, TheBoardReadsAsTheBoardInPlay) {
    QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(Form->DrawGrid1);
    ASSERT_NE(Table, nullptr);
    ASSERT_EQ(Table->role(), QAccessible::Table);
    const auto CheckCells = [&] {
        const TBoard& Board = *Form->Game().CurrentBoard();
        ASSERT_EQ(Table->childCount(), Board.Size * Board.Size);
        for (int Row = 0; Row < Board.Size; ++Row) {
            for (int Col = 0; Col < Board.Size; ++Col) {
                const QString Side =
                    QString::fromLatin1(Board.TokenColor(Col, Row) == 'W' ? WindowTexts::WhiteSide
                                                                          : WindowTexts::BlackSide);
                EXPECT_EQ(Table->child(Row * Board.Size + Col)->text(QAccessible::Name),
                          GridCellName(Col, Row, Side));
            }
        }
    };
    CheckCells();

    // A press on a cell is a move: the counter, whose name is its text, counts it.
    QAccessibleInterface* Cell = Table->tableInterface()->cellAt(2, 1);
    Cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Form->Game().CurrentMoveCount(), 1);
    EXPECT_EQ(NameOf(Form->MovesLbl), GameTexts::MovesCaption(1).c_str());
    CheckCells();

    // A new size gives a table of that size.
    Form->SizeEdit->SetValue(6);
    EXPECT_EQ(Table->tableInterface()->columnCount(), 6);
    EXPECT_EQ(Table->tableInterface()->rowCount(), 6);
    CheckCells();
}

TEST_F(Form1AccessibleTest, AScreenReaderHearsTheTokensAMoveTurnsAndANewTable) {
    TDrawGrid* Grid = Form->DrawGrid1;
    TAccessibilityRecorder Heard(Grid);
    QTest::mouseClick(Grid, Qt::LeftButton, {}, CellCentre(1, 2));
    ASSERT_EQ(Form->Game().CurrentMoveCount(), 1);
    EXPECT_EQ(Heard.Children(QAccessible::NameChanged), PlusAround(1, 2, 4));
    EXPECT_EQ(Heard.Children(QAccessible::Focus), (std::vector<int>{2 * 4 + 1}));

    // A new size: the table is reset, and the new board is read afresh rather than announced
    // cell by cell; its first move is heard again.
    Heard.Clear();
    Form->SizeEdit->SetValue(6);
    ASSERT_EQ(Grid->ColCount(), 6);
    EXPECT_GE(Heard.Resets(), 1);
    EXPECT_TRUE(Heard.Children(QAccessible::NameChanged).empty());
    const int Side6 = FittedSizes[6 - 2].CellSide;
    QTest::mouseClick(Grid, Qt::LeftButton, {}, CellCentre(2, 2, Side6));
    ASSERT_EQ(Form->Game().CurrentMoveCount(), 1);
    EXPECT_EQ(Heard.Children(QAccessible::NameChanged), PlusAround(2, 2, 6));
}

} // namespace
