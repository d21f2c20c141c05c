// What a screen reader finds in the window: the grid as a table of named cells that press as a
// click would, and a name on every control.
#include "DrawGrid.h"
#include "Form1.h"
#include "GameTexts.h"
#include "GridAccessible.h"
#include "IntSpinBox.h"
#include "SpinBoxAccessible.h"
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
#include <string>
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
        Grid->OnAccessibleNotice = [this](QAccessibleEvent& notice) { Record(notice); };
    }
    ~TAccessibilityRecorder() { Grid->OnAccessibleNotice = nullptr; }
    TAccessibilityRecorder(const TAccessibilityRecorder&) = delete;
    TAccessibilityRecorder& operator=(const TAccessibilityRecorder&) = delete;

    // The children named by the notices of one type, in the order sent.
    std::vector<int> Children(QAccessible::Event type) const {
        std::vector<int> found;
        for (const auto& [NoticeType, Child] : Notices) {
            if (NoticeType == type) {
                found.push_back(Child);
            }
        }
        return found;
    }
    int Resets() const { return ModelResets; }
    void Clear() {
        Notices.clear();
        ModelResets = 0;
    }

private:
    void Record(QAccessibleEvent& notice) {
        EXPECT_EQ(notice.object(), Grid);
        if (notice.type() == QAccessible::TableModelChanged) {
            const auto& change = static_cast<QAccessibleTableModelChangeEvent&>(notice);
            ModelResets += change.modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset;
            return;
        }
        Notices.emplace_back(notice.type(), notice.child());
    }

    TDrawGrid* Grid;
    std::vector<std::pair<QAccessible::Event, int>> Notices;
    int ModelResets = 0;
};

// A cell's name as a screen reader reads it.
QString Name(std::int32_t ACol, std::int32_t ARow, const char* text) {
    return QString::fromStdString(WindowTexts::GridCellName(ACol, ARow, text));
}

// The cells of a plus around (Col, Row) on an N x N board, as child indices in reading order.
std::vector<int> PlusAround(int Col, int Row, int count) {
    std::vector<int> indices;
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < count; ++c) {
            if ((c == Col && std::abs(r - Row) <= 1) || (r == Row && std::abs(c - Col) == 1)) {
                indices.push_back(r * count + c);
            }
        }
    }
    return indices;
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
            return std::string(White[Index(Col, Row)] ? "white" : "black");
        };
        Grid->OnClick = [this] {
            ++Clicks;
            const int col = Grid->Col();
            const int row = Grid->Row();
            const int around[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& d : around) {
                const int c = col + d[0];
                const int r = row + d[1];
                if (c >= 0 && c < N && r >= 0 && r < N) {
                    White[Index(c, r)] = !White[Index(c, r)];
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
    QAccessibleTableInterface* t = Table->tableInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->columnCount(), N);
    EXPECT_EQ(t->rowCount(), N);
    // Headers counted from 1, as the cells' names count them.
    EXPECT_EQ(t->columnDescription(0), "Column 1");
    EXPECT_EQ(t->rowDescription(2), "Row 3");
    EXPECT_EQ(Table->childCount(), N * N);

    // Children in reading order, and cellAt takes the row first.
    const struct {
        int Index, Col, Row;
        const char* Side;
    } cases[] = {
        {0, 0, 0, "white"}, {1, 1, 0, "black"},  {9, 1, 2, "white"},
        {6, 2, 1, "white"}, {13, 1, 3, "black"}, {15, 3, 3, "black"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        QAccessibleInterface* cell = Table->child(c.Index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell, CellAt(c.Col, c.Row));
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), Name(c.Col, c.Row, c.Side));
        EXPECT_EQ(cell->parent(), Table);
        EXPECT_EQ(Table->indexOfChild(cell), c.Index);
        QAccessibleTableCellInterface* tc = cell->tableCellInterface();
        ASSERT_NE(tc, nullptr);
        EXPECT_EQ(tc->columnIndex(), c.Col);
        EXPECT_EQ(tc->rowIndex(), c.Row);
        EXPECT_EQ(tc->table(), Table);
        // The cell's place on the screen, and the table finds it there.
        const QRect expected(Grid->mapToGlobal(CellCentre(c.Col, c.Row) - QPoint(32, 32)),
                             QSize(Side, Side));
        EXPECT_EQ(cell->rect(), expected);
        EXPECT_EQ(Table->childAt(expected.center().x(), expected.center().y()), cell);
    }
    EXPECT_EQ(Table->child(N * N), nullptr);
    EXPECT_EQ(CellAt(N, 0), nullptr);
    EXPECT_EQ(CellAt(0, -1), nullptr);

    // Without a text from the owner a cell is named by its place alone.
    Grid->OnCellText = nullptr;
    EXPECT_EQ(CellAt(2, 3)->text(QAccessible::Name), Name(2, 3, ""));
}

TEST_F(GridAccessibleTest, CountsFollowTheGridAndOldCellsAreDropped) {
    QAccessibleInterface* corner = CellAt(3, 3);
    QAccessibleInterface* kept = CellAt(1, 1);
    ASSERT_NE(corner, nullptr);
    const QAccessible::Id cornerId = QAccessible::uniqueId(corner);
    const QAccessible::Id keptId = QAccessible::uniqueId(kept);
    // Made and registered once: asking again gives the same interface and id.
    EXPECT_EQ(CellAt(3, 3), corner);
    EXPECT_EQ(QAccessible::uniqueId(CellAt(3, 3)), cornerId);
    EXPECT_EQ(QAccessible::accessibleInterface(cornerId), corner);

    Grid->SetColCount(3);
    Grid->SetRowCount(5);
    QAccessibleTableInterface* t = Table->tableInterface();
    EXPECT_EQ(t->columnCount(), 3);
    EXPECT_EQ(t->rowCount(), 5);
    EXPECT_EQ(Table->childCount(), 15);
    EXPECT_EQ(CellAt(3, 0), nullptr);
    Grid->OnCellText = nullptr;
    EXPECT_EQ(Table->child(14)->text(QAccessible::Name), Name(2, 4, ""));
    // A cell the grid no longer has is no longer valid, whoever still holds it.
    EXPECT_FALSE(corner->isValid());

    // The grid announces a change of size as a reset of the table, which lets its cells go.
    QAccessibleTableModelChangeEvent reset(Grid, QAccessibleTableModelChangeEvent::ModelReset);
    t->modelChange(&reset);
    EXPECT_EQ(QAccessible::accessibleInterface(cornerId), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(keptId), nullptr);
    QAccessibleInterface* fresh = CellAt(1, 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->text(QAccessible::Name), Name(1, 1, ""));
    EXPECT_NE(QAccessible::uniqueId(fresh), keptId);
}

TEST_F(GridAccessibleTest, CellsGoWithTheGrid) {
    const QAccessible::Id tableId = QAccessible::uniqueId(Table);
    std::vector<QAccessible::Id> ids;
    ids.reserve(N * N);
    for (int i = 0; i < N * N; ++i) {
        ids.push_back(QAccessible::uniqueId(Table->child(i)));
    }
    delete Grid;
    Grid = nullptr;
    EXPECT_EQ(QAccessible::accessibleInterface(tableId), nullptr);
    for (const QAccessible::Id id : ids) {
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << id;
    }
}

TEST_F(GridAccessibleTest, PressTurnsWhatAClickTurns) {
    const std::vector<bool> start = White;
    const struct { int Col, Row; } cases[] = {{0, 0}, {1, 2}, {3, 3}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.Col << ", " << c.Row);
        // A click, from another control holding the focus.
        White = start;
        Clicks = 0;
        Other->setFocus();
        QTest::mouseClick(Grid, Qt::LeftButton, {}, CellCentre(c.Col, c.Row));
        const std::vector<bool> clicked = White;
        EXPECT_EQ(Clicks, 1);

        White = start;
        Clicks = 0;
        Other->setFocus();
        QAccessibleInterface* cell = CellAt(c.Col, c.Row);
        const QString before = cell->text(QAccessible::Name);
        QAccessibleActionInterface* action = cell->actionInterface();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(Clicks, 1);
        EXPECT_EQ(White, clicked);
        EXPECT_TRUE(Grid->hasFocus());
        EXPECT_EQ(Grid->Col(), c.Col);
        EXPECT_EQ(Grid->Row(), c.Row);
        // The name is read afresh: the pressed token turned.
        EXPECT_NE(cell->text(QAccessible::Name), before);
    }
}

TEST_F(GridAccessibleTest, PressDoesNothingWhereAClickCouldNot) {
    QAccessibleActionInterface* action = CellAt(1, 1)->actionInterface();
    ASSERT_NE(action, nullptr);

    Grid->setEnabled(false);
    EXPECT_TRUE(action->actionNames().isEmpty());
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Clicks, 0);
    Grid->setEnabled(true);

    // A modal box in front of the window takes every click.
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Clicks, 0);
    box.close();

    action->doAction(QStringLiteral("SetFocus"));
    EXPECT_EQ(Clicks, 0);
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Clicks, 1);
}

TEST_F(GridAccessibleTest, FocusFollowsTheCurrentCell) {
    const auto focusedCells = [this] {
        std::vector<int> focused;
        for (int i = 0; i < Table->childCount(); ++i) {
            if (Table->child(i)->state().focused) {
                focused.push_back(i);
            }
        }
        return focused;
    };
    ASSERT_TRUE(Grid->hasFocus());
    EXPECT_EQ(Table->focusChild(), CellAt(0, 0));
    EXPECT_EQ(focusedCells(), std::vector<int>{0});

    QTest::keyClick(Grid, Qt::Key_Right);
    EXPECT_EQ(Table->focusChild(), CellAt(1, 0));
    QTest::keyClick(Grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Table->focusChild(), CellAt(3, 3));
    EXPECT_EQ(focusedCells(), std::vector<int>{15});

    // A press makes the cell under the pointer current before any release.
    QTest::mousePress(Grid, Qt::LeftButton, {}, CellCentre(2, 1));
    EXPECT_EQ(Table->focusChild(), CellAt(2, 1));
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, CellCentre(2, 1));

    Other->setFocus();
    EXPECT_EQ(Table->focusChild(), nullptr);
    EXPECT_TRUE(focusedCells().empty());
    EXPECT_TRUE(CellAt(2, 1)->state().focusable);
}

TEST_F(GridAccessibleTest, AScreenReaderHearsTheCellsFocusAfterTheGridsOwnAndANewTable) {
    Other->setFocus();
    QCoreApplication::processEvents();
    TAccessibilityRecorder heard(Grid);

    Grid->setFocus();
    // The cell's focus is queued behind the grid's own, which Qt tells once the focus is there.
    EXPECT_TRUE(heard.Children(QAccessible::Focus).empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.Children(QAccessible::Focus), std::vector<int>{0});
    QTest::keyClick(Grid, Qt::Key_Down);
    EXPECT_EQ(heard.Children(QAccessible::Focus), (std::vector<int>{0, 4}));

    // Once the focus has gone, a smaller grid moves the current cell silently; each change of
    // a count resets the table.
    Other->setFocus();
    QCoreApplication::processEvents();
    heard.Clear();
    Grid->SetColCount(2);
    Grid->SetRowCount(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Grid->Row(), 0);
    EXPECT_TRUE(heard.Children(QAccessible::Focus).empty());
    EXPECT_EQ(heard.Resets(), 2);
}

TEST_F(GridAccessibleTest, AScreenReaderHearsTheCellsAClickTurnedByTheirIndex) {
    TAccessibilityRecorder heard(Grid);
    QTest::mouseClick(Grid, Qt::LeftButton, {}, CellCentre(1, 2));
    EXPECT_EQ(heard.Children(QAccessible::NameChanged), PlusAround(1, 2, N));
}

// The real window: every control named by its caption or its role, and the board's cells by
// the board in play.
class Form1AccessibleTest : public TForm1Fixture {
protected:
    void SetUp() override {
        InstallGridAccessibleFactory();
        InstallSpinBoxAccessibleFactory();
        TForm1Fixture::SetUp();
    }
    static QString NameOf(QWidget* control) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
    }
};

TEST_F(Form1AccessibleTest, EveryControlHasAName) {
    const std::string movesZero = GameTexts::MovesCaption(0);
    const struct {
        QWidget* Control;
        const char* Name;
    } cases[] = {
        {Form->DrawGrid1, WindowTexts::BoardName},
        {Form->ListBox1, WindowTexts::MovesListName},
        {Form->NewBoardBtn, WindowTexts::NewBoardBtn},
        {Form->ResetBtn, WindowTexts::ResetBtn},
        {Form->Memo1, WindowTexts::HelpName},
        {Form->MovesLbl, movesZero.c_str()},
        {Form->ModeBtn, GameTexts::EnterBuildCaption},
        {Form->Instruction, GameTexts::PlayInstruction},
        {Form->SizeEdit, SourceText(WindowTexts::SizeEditName)},
        {Form->Label1, SourceText(WindowTexts::BoardSizeLabel)},
        {Form->StatusBar1, WindowTexts::StatusBarName},
        {Form->New2Btn, WindowTexts::New2Btn},
        {Form->NbrMovesEdit, WindowTexts::NbrMovesEditName},
        {Form->SolveBtn, WindowTexts::SolveBtn},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameOf(c.Control), c.Name) << c.Control->metaObject()->className();
    }
    // A spin box's edit is no object of its own for a screen reader: the named spin button,
    // which has the focus, stands for it.
    for (TIntSpinBox* box : {Form->SizeEdit, Form->NbrMovesEdit}) {
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
        EXPECT_TRUE(iface == nullptr || !iface->isValid());
    }
}

TEST_F(Form1AccessibleTest, TheBoardReadsAsTheBoardInPlay) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Form->DrawGrid1);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->role(), QAccessible::Table);
    const auto checkCells = [&] {
        const TBoard& board = *Form->Game().CurrentBoard();
        ASSERT_EQ(table->childCount(), board.Size * board.Size);
        for (int row = 0; row < board.Size; ++row) {
            for (int col = 0; col < board.Size; ++col) {
                const char* side = board.TokenColor(col, row) == 'W' ? WindowTexts::WhiteSide
                                                                     : WindowTexts::BlackSide;
                EXPECT_EQ(table->child(row * board.Size + col)->text(QAccessible::Name),
                          Name(col, row, side));
            }
        }
    };
    checkCells();

    // A press on a cell is a move: the counter, whose name is its text, counts it.
    QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 1);
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Form->Game().CurrentMoveCount(), 1);
    EXPECT_EQ(NameOf(Form->MovesLbl), GameTexts::MovesCaption(1).c_str());
    checkCells();

    // A new size gives a table of that size.
    Form->SizeEdit->SetValue(6);
    EXPECT_EQ(table->tableInterface()->columnCount(), 6);
    EXPECT_EQ(table->tableInterface()->rowCount(), 6);
    checkCells();
}

TEST_F(Form1AccessibleTest, AScreenReaderHearsTheTokensAMoveTurnsAndANewTable) {
    TDrawGrid* grid = Form->DrawGrid1;
    TAccessibilityRecorder heard(grid);
    QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(1, 2));
    ASSERT_EQ(Form->Game().CurrentMoveCount(), 1);
    EXPECT_EQ(heard.Children(QAccessible::NameChanged), PlusAround(1, 2, 4));
    EXPECT_EQ(heard.Children(QAccessible::Focus), (std::vector<int>{2 * 4 + 1}));

    // A new size: the table is reset, and the new board is read afresh rather than announced
    // cell by cell; its first move is heard again.
    heard.Clear();
    Form->SizeEdit->SetValue(6);
    ASSERT_EQ(grid->ColCount(), 6);
    EXPECT_GE(heard.Resets(), 1);
    EXPECT_TRUE(heard.Children(QAccessible::NameChanged).empty());
    const int side6 = FittedSizes[6 - 2].CellSide;
    QTest::mouseClick(grid, Qt::LeftButton, {}, CellCentre(2, 2, side6));
    ASSERT_EQ(Form->Game().CurrentMoveCount(), 1);
    EXPECT_EQ(heard.Children(QAccessible::NameChanged), PlusAround(2, 2, 6));
}

} // namespace
