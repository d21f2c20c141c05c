// The window's undo, redo and board-code keys and its context menu: where the keys act, where
// they belong to a text box, and what the menu offers.
#include "BoardCode.h"
#include "DrawGrid.h"
#include "Form1.h"
#include "GameTexts.h"
#include "IntSpinBox.h"
#include "MessageBox.h"
#include "UiTestSupport.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Name;
};
constexpr TKey CtrlZ{Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"};
constexpr TKey CtrlShiftZ{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"};
constexpr TKey CtrlY{Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"};
constexpr TKey CtrlC{Qt::Key_C, Qt::ControlModifier, "Ctrl+C"};
constexpr TKey CtrlV{Qt::Key_V, Qt::ControlModifier, "Ctrl+V"};

// The controls by name, for the tables below.
using TControl = QWidget* (*)(TForm1&);
struct TFocusCase {
    const char* Name;
    TControl Control;
};
const TFocusCase Outside[] = {
    {"grid", [](TForm1& f) -> QWidget* { return f.DrawGrid1; }},
    {"list", [](TForm1& f) -> QWidget* { return f.ListBox1; }},
    {"New random board", [](TForm1& f) -> QWidget* { return f.NewBoardBtn; }},
    {"Restart", [](TForm1& f) -> QWidget* { return f.ResetBtn; }},
    {"mode button", [](TForm1& f) -> QWidget* { return f.ModeBtn; }},
    {"Auto Solve", [](TForm1& f) -> QWidget* { return f.SolveBtn; }},
};
// The size box last: a paste into it sets up a board of its least size.
const TFocusCase Texts[] = {
    {"moves box", [](TForm1& f) -> QWidget* { return f.NbrMovesEdit; }},
    {"help text", [](TForm1& f) -> QWidget* { return f.Memo1; }},
    {"size box", [](TForm1& f) -> QWidget* { return f.SizeEdit; }},
};

class BoardKeysTest : public TForm1Fixture {
protected:
    void SetUp() override {
        QGuiApplication::clipboard()->clear();
        // A message box that no check expected would wait for ever: it fails the test instead.
        BoxWatch.setInterval(3000);
        QObject::connect(&BoxWatch, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a message box stayed open: " << box->text().toStdString();
                box->close();
            }
        });
        BoxWatch.start();
        TForm1Fixture::SetUp();
    }
    void TearDown() override {
        CloseMenus();
        Form.reset();
    }

    // Keys, clicks and the right button as the platform delivers them, through the window: the
    // shortcuts and the context menu are made on that road.
    void Press(const TKey& key) { QTest::keyClick(Form->windowHandle(), key.Key, key.Modifiers); }
    void ClickWindow(Qt::MouseButton button, QWidget* widget, QPoint local) {
        QTest::mouseClick(Form->windowHandle(), button, {}, widget->mapTo(Form.get(), local));
    }
    // A counted move on the given cell.
    void Move(int col, int row) {
        ClickWindow(Qt::LeftButton, Form->DrawGrid1, CellCentre(col, row));
    }

    std::string Code() const { return Form->Game().CurrentBoardCode(); }

    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    static void SetClipboard(const char* text) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    }

    // The open context menu if it is the window's own.
    static QMenu* BoardMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || menu->actions().size() != 4 ||
            !menu->actions()[2]->text().startsWith(WindowTexts::CopyBoardEntry)) {
            return nullptr;
        }
        return menu;
    }
    // The Menu key as the X11 platform turns it into a request for a menu: to the window, which
    // hands it to the focus widget.
    void MenuKey() {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  Form->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(Form->windowHandle(), &request);
    }
    // Closes any open menu; the window is then active again, as on a desktop.
    void CloseMenus() {
        while (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        if (Form && !Form->isActiveWindow()) {
            Form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        }
    }

    // Runs the action once the next modal box is open; the action closes it. A box that a
    // failed check left open is closed after a while, so the test fails instead of hanging.
    static void WhenModalOpens(std::function<void(QMessageBox&)> action, int tries = 200) {
        QTimer::singleShot(10, [action = std::move(action), tries]() mutable {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                if (tries > 0) {
                    WhenModalOpens(std::move(action), tries - 1);
                }
                return;
            }
            QTimer::singleShot(2000, box, [box] { box->close(); });
            action(*box);
        });
    }

    QTimer BoxWatch;
};

// Two moves and the second undone, so that there is a step to undo and one to redo.
TEST_F(BoardKeysTest, UndoAndRedoActWhereverTheFocusIsOutsideTheTexts) {
    for (const TFocusCase& c : Outside) {
        SCOPED_TRACE(c.Name);
        const std::string start = Code();
        Move(1, 1);
        const std::string moved = Code();
        ASSERT_NE(moved, start);
        c.Control(*Form)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.Control(*Form));
        for (const TKey& redo : {CtrlShiftZ, CtrlY}) {
            SCOPED_TRACE(redo.Name);
            Press(CtrlZ);
            EXPECT_EQ(Code(), start);
            EXPECT_EQ(Form->Game().CurrentMoveCount(), 0);
            EXPECT_TRUE(Form->Game().CanRedo());
            Press(redo);
            EXPECT_EQ(Code(), moved);
            EXPECT_EQ(Form->MovesLbl->text(), GameTexts::MovesCaption(1).c_str());
        }
        EXPECT_EQ(QApplication::focusWidget(), c.Control(*Form));
        Form->ResetBtn->click();
    }
}

TEST_F(BoardKeysTest, InASpinBoxOrTheHelpTextTheKeysAreTheTexts) {
    // A step to undo and one to redo: neither key may reach them from a text.
    Move(1, 1);
    Move(2, 2);
    Form->DrawGrid1->setFocus();
    Press(CtrlZ);
    const std::string shown = Code();
    for (const TFocusCase& c : Texts) {
        SCOPED_TRACE(c.Name);
        c.Control(*Form)->setFocus();
        for (const TKey& key : {CtrlZ, CtrlShiftZ, CtrlY}) {
            Press(key);
            EXPECT_EQ(Code(), shown) << key.Name;
            EXPECT_TRUE(Form->Game().CanUndo() && Form->Game().CanRedo()) << key.Name;
        }
    }
    // Paste puts the code into the text and opens nothing.
    for (const TFocusCase& c : Texts) {
        SCOPED_TRACE(c.Name);
        c.Control(*Form)->setFocus();
        SetClipboard("3-000");
        Press(CtrlV);
        EXPECT_NE(Code(), "3-000");
        const QString text = c.Control(*Form) == Form->Memo1      ? Form->Memo1->toPlainText()
                             : c.Control(*Form) == Form->SizeEdit ? Form->SizeEdit->Text()
                                                                  : Form->NbrMovesEdit->Text();
        EXPECT_TRUE(text.contains(QStringLiteral("3-000"))) << text.toStdString();
    }
}

TEST_F(BoardKeysTest, ATextUndoesItsOwnEditing) {
    Move(1, 1);
    const std::string moved = Code();
    const struct {
        const char* Name;
        QWidget* Box;
        std::function<QString()> Text;
    } cases[] = {
        {"moves box", Form->NbrMovesEdit, [this] { return Form->NbrMovesEdit->Text(); }},
        {"help text", Form->Memo1, [this] { return Form->Memo1->toPlainText(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Box->setFocus();
        const QString before = c.Text();
        Press({Qt::Key_End, Qt::ControlModifier, "Ctrl+End"});
        QTest::keyClick(Form->windowHandle(), Qt::Key_7);
        ASSERT_EQ(c.Text(), before + QLatin1Char('7'));
        Press(CtrlZ);
        EXPECT_EQ(c.Text(), before);
        EXPECT_EQ(Code(), moved);
        EXPECT_FALSE(Form->Game().CanRedo());
    }
}

TEST_F(BoardKeysTest, CtrlCCopiesTheBoardUnlessTextIsSelected) {
    const auto selectAllIn = [](QWidget* box) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
            memo->selectAll();
        } else {
            static_cast<TIntSpinBox*>(box)->LineEdit()->selectAll();
        }
    };
    const auto deselectIn = [](QWidget* box) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(box)) {
            QTextCursor cursor = memo->textCursor();
            cursor.clearSelection();
            memo->setTextCursor(cursor);
        } else {
            static_cast<TIntSpinBox*>(box)->LineEdit()->deselect();
        }
    };
    const auto textOf = [this](QWidget* box) {
        return box == Form->Memo1 ? Form->Memo1->toPlainText()
                                  : static_cast<TIntSpinBox*>(box)->Text();
    };
    Move(0, 0);
    const QString code = QString::fromStdString(Code());
    for (const TFocusCase& c : Outside) {
        SCOPED_TRACE(c.Name);
        SetClipboard("before");
        c.Control(*Form)->setFocus();
        Press(CtrlC);
        EXPECT_EQ(Clipboard(), code);
    }
    Form->AddListBox1Line("a line");
    Form->SelectListBox1Line(0);
    Form->ListBox1->setFocus();
    Press(CtrlC);
    EXPECT_EQ(Clipboard(), code) << "a selected line of the list";
    for (const TFocusCase& c : Texts) {
        SCOPED_TRACE(c.Name);
        QWidget* box = c.Control(*Form);
        box->setFocus();
        deselectIn(box);
        SetClipboard("before");
        Press(CtrlC);
        EXPECT_EQ(Clipboard(), code) << "nothing selected";
        selectAllIn(box);
        Press(CtrlC);
        EXPECT_EQ(Clipboard(), textOf(box)) << "all selected";
    }
    EXPECT_EQ(QString::fromStdString(Code()), code);
}

TEST_F(BoardKeysTest, CtrlVOpensAGoodCodeAsOneStep) {
    const struct {
        const char* Clipboard;
        const char* Code;
    } cases[] = {
        {"4-8000", "4-8000"},
        {"  https://obverso.example/play#3-FF8\n", "3-ff8"},
        {"10-0000000000000000000000001", "10-0000000000000000000000001"},
        {"2-f", "2-f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Clipboard);
        Form->DrawGrid1->setFocus();
        Move(1, 0);
        const std::string before = Code();
        const std::int32_t size = Form->Game().CurrentBoard()->Size;
        SetClipboard(c.Clipboard);
        Press(CtrlV);
        EXPECT_EQ(Code(), c.Code);
        EXPECT_EQ(Form->SizeEdit->Value(), ReadBoardCode(c.Code).Size);
        EXPECT_EQ(Form->DrawGrid1->ColCount(), ReadBoardCode(c.Code).Size);
        EXPECT_EQ(Form->Game().CurrentMoveCount(), 0);
        Press(CtrlZ);
        EXPECT_EQ(Code(), before);
        EXPECT_EQ(Form->Game().CurrentBoard()->Size, size);
        EXPECT_EQ(Form->SizeEdit->Value(), size);
        Press(CtrlY);
        EXPECT_EQ(Code(), c.Code);
    }
}

TEST_F(BoardKeysTest, ABadCodeSaysWhatIsWrongAndChangesNothing) {
    Move(1, 0);
    for (const char* bad : {"", "4-zzzz", "11-0", "4-800", "3-001", "4-8000 extra"}) {
        SCOPED_TRACE(bad);
        ASSERT_NE(ReadBoardCode(bad).Error, TBoardCodeError::None);
        const std::string before = Code();
        SetClipboard(bad);
        QString shown;
        QString caption;
        WhenModalOpens([&](QMessageBox& box) {
            shown = box.text();
            caption = box.windowTitle();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        Form->DrawGrid1->setFocus();
        Press(CtrlV);
        // A desktop activates the window again once the box has gone; offscreen, the test does.
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        EXPECT_EQ(shown.toStdString(), GameTexts::BadBoardCode(ReadBoardCode(bad)));
        EXPECT_EQ(caption, ApplicationTitle(QCoreApplication::applicationFilePath()));
        EXPECT_EQ(Code(), before);
        EXPECT_EQ(Form->Game().CurrentMoveCount(), 1);
        EXPECT_FALSE(Form->Game().CanRedo());
        Press(CtrlZ);
        EXPECT_EQ(Form->Game().CurrentMoveCount(), 0) << "the move is still the last step";
        Press(CtrlY);
    }
}

// The menu's entries, their keys and whether each can act, in three states of the game.
TEST_F(BoardKeysTest, TheContextMenuOffersWhatCanBeDone) {
    const QStringList names = {WindowTexts::UndoEntry, WindowTexts::RedoEntry,
                               WindowTexts::CopyBoardEntry, WindowTexts::OpenBoardEntry};
    const QStringList keys = {"Ctrl+Z", "Ctrl+Y", "Ctrl+C", "Ctrl+V"};
    const struct {
        const char* Name;
        std::function<void()> Prepare;
        std::vector<bool> Enabled;
    } states[] = {
        {"at start, nothing on the clipboard", [] {}, {false, false, true, false}},
        {"after a move, a code on the clipboard",
         [this] {
             Move(1, 1);
             SetClipboard(" 4-8000 ");
         },
         {true, false, true, true}},
        {"the move undone, no code on the clipboard",
         [this] {
             Press(CtrlZ);
             SetClipboard("4-80000");
         },
         {false, true, true, false}},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.Name);
        state.Prepare();
        ClickWindow(Qt::RightButton, Form->DrawGrid1, CellCentre(2, 2));
        QMenu* menu = BoardMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QAction* entry = menu->actions()[i];
            EXPECT_EQ(entry->text(), names[i] + QLatin1Char('\t') + keys[i]);
            EXPECT_EQ(entry->isEnabled(), state.Enabled[static_cast<std::size_t>(i)])
                << names[i].toStdString();
        }
        CloseMenus();
    }
}

TEST_F(BoardKeysTest, TheRightButtonOnTheGridPicksNothing) {
    Move(1, 1);
    const std::string before = Code();
    for (const QPoint cell : {QPoint(3, 3), QPoint(0, 2)}) {
        ClickWindow(Qt::RightButton, Form->DrawGrid1, CellCentre(cell.x(), cell.y()));
        EXPECT_NE(BoardMenu(), nullptr);
        CloseMenus();
        EXPECT_EQ(Form->DrawGrid1->Col(), 1);
        EXPECT_EQ(Form->DrawGrid1->Row(), 1);
        EXPECT_EQ(Code(), before);
        EXPECT_EQ(Form->Game().CurrentMoveCount(), 1);
    }
}

TEST_F(BoardKeysTest, TheMenuOpensOverTheWindowAndOnTheMenuKeyButNotOverATextsOwn) {
    // The right button over the grid, a button, a label, the list and the bare window.
    const struct {
        const char* Name;
        QWidget* Widget;
    } over[] = {{"grid", Form->DrawGrid1},    {"button", Form->New2Btn},
                {"label", Form->Instruction}, {"list", Form->ListBox1},
                {"window", Form.get()},       {"status bar", Form->StatusBar1}};
    for (const auto& c : over) {
        SCOPED_TRACE(c.Name);
        ClickWindow(Qt::RightButton, c.Widget,
                    c.Widget == Form.get() ? QPoint(245, 110) : QPoint(5, 5));
        EXPECT_NE(BoardMenu(), nullptr);
        CloseMenus();
    }
    for (const TFocusCase& c : Outside) {
        SCOPED_TRACE(c.Name);
        c.Control(*Form)->setFocus();
        MenuKey();
        EXPECT_NE(BoardMenu(), nullptr);
        CloseMenus();
    }
    // A text keeps its own menu under the right button, and the Menu key its own or none.
    for (const TFocusCase& c : Texts) {
        SCOPED_TRACE(c.Name);
        QWidget* text = c.Control(*Form);
        text->setFocus();
        MenuKey();
        EXPECT_EQ(BoardMenu(), nullptr);
        CloseMenus();
        for (const QPoint at : {QPoint(5, 5), QPoint(text->width() - 4, 4)}) {
            ClickWindow(Qt::RightButton, text, at);
            EXPECT_EQ(BoardMenu(), nullptr) << at.x();
            CloseMenus();
        }
    }
}

// The right button opens the menu of what is under the pointer, wherever the focus is.
TEST_F(BoardKeysTest, TheRightButtonOpensTheMenuOfWhatIsUnderThePointer) {
    const struct {
        const char* Name;
        QWidget* Widget;
        QPoint At;
    } outside[] = {{"label", Form->Instruction, QPoint(5, 5)},
                   {"background", Form.get(), QPoint(245, 110)},
                   {"status bar", Form->StatusBar1, QPoint(5, 5)}};
    for (const TFocusCase& focus : Texts) {
        SCOPED_TRACE(std::string("focus in the ") + focus.Name);
        for (const auto& c : outside) {
            SCOPED_TRACE(c.Name);
            focus.Control(*Form)->setFocus();
            ASSERT_TRUE(focus.Control(*Form)->hasFocus());
            ClickWindow(Qt::RightButton, c.Widget, c.At);
            EXPECT_NE(BoardMenu(), nullptr);
            CloseMenus();
        }
    }
    // A spin box's arrows open the box's own menu, the one its text opens.
    for (TIntSpinBox* box : {Form->SizeEdit, Form->NbrMovesEdit}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ClickWindow(Qt::RightButton, box, QPoint(5, 5));
        const auto* own = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(own, nullptr) << "the box's text opened no menu";
        QStringList entries;
        for (const QAction* action : own->actions()) {
            entries << action->text();
        }
        CloseMenus();
        for (QToolButton* arrow : {box->UpButton(), box->DownButton()}) {
            SCOPED_TRACE(arrow == box->UpButton() ? "up" : "down");
            ClickWindow(Qt::RightButton, arrow, arrow->rect().center());
            const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no menu opened";
            QStringList shown;
            for (const QAction* action : menu->actions()) {
                shown << action->text();
            }
            EXPECT_EQ(shown, entries);
            CloseMenus();
        }
    }
}

TEST_F(BoardKeysTest, TheMenusEntriesAct) {
    const auto choose = [this](int entry) {
        ClickWindow(Qt::RightButton, Form->DrawGrid1, CellCentre(3, 0));
        QMenu* menu = BoardMenu();
        ASSERT_NE(menu, nullptr);
        QAction* action = menu->actions()[entry];
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(action).center());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    };
    const std::string start = Code();
    Move(2, 1);
    const std::string moved = Code();
    choose(0);
    EXPECT_EQ(Code(), start);
    choose(1);
    EXPECT_EQ(Code(), moved);
    SetClipboard("");
    choose(2);
    EXPECT_EQ(Clipboard().toStdString(), moved);
    Form->ResetBtn->click();
    choose(3);
    EXPECT_EQ(Code(), moved);
    EXPECT_EQ(Form->Game().CurrentMoveCount(), 0);
}

// A window whose replay pause runs a hook, to act between two steps of "Auto Solve".
class TPausingForm : public TForm1 {
public:
    std::function<void()> OnPause;
    int Pauses = 0;
    void Sleep(std::int32_t) override {
        ++Pauses;
        if (OnPause) {
            OnPause();
        }
    }
};

TEST(BoardKeysReplayTest, UndoDuringAReplayEndsItAndACloseAskedMeanwhileStillCloses) {
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "with a close" : "alone");
        TPausingForm form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.NbrMovesEdit->SetValue(3);
        form.New2Btn->click();
        // The key comes while the replay handles messages after its next move.
        form.OnPause = [&form, close] {
            form.OnPause = nullptr;
            QTimer::singleShot(0, &form, [&form, close] {
                if (close) {
                    form.close();
                }
                form.DrawGrid1->setFocus();
                QTest::keyClick(form.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
            });
        };
        form.SolveBtn->click();
        EXPECT_EQ(form.Pauses, 1) << "the replay went on after the undo";
        EXPECT_EQ(form.ListBox1->count(), 0);
        EXPECT_EQ(form.isVisible(), !close);
    }
}

} // namespace
