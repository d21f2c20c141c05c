// The main window: its layout, status bar, focus chain, buttons, size box and messages.
#include "DrawGrid.h"
#include "Form1.h"
#include "GameTexts.h"
#include "IntSpinBox.h"
#include "MessageBox.h"
#include "UiTestSupport.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

class Form1Test : public TForm1Fixture {
protected:
    // A box that a failed check left open is closed after a while, so the test fails
    // instead of hanging.
    static void CloseIfLeftOpen(QWidget* box) {
        QTimer::singleShot(2000, box, [box] { box->close(); });
    }

    // Runs the action once the next modal box is open; the action closes it.
    static void WhenModalOpens(std::function<void(QWidget*)> action) {
        QTimer::singleShot(0, [action = std::move(action)] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            CloseIfLeftOpen(box);
            action(box);
        });
    }
};

TEST_F(Form1Test, ControlsStandAtTheirLayoutPlaces) {
    EXPECT_EQ(Form->windowTitle(), WindowTexts::Caption);
    EXPECT_EQ(Form->size(), QSize(699, 452));
    const struct {
        QWidget* Control;
        QRect Geometry;
    } layout[] = {
        {Form->Instruction, {256, 16, 433, 73}},
        {Form->Label1, {16, 328, 49, 13}},
        {Form->DrawGrid1, {GridOrigin, QSize(263, 263)}},
        {Form->ListBox1, {536, 152, 153, 233}},
        {Form->NewBoardBtn, {8, 395, 105, 25}},
        {Form->ResetBtn, {128, 356, 97, 25}},
        {Form->Memo1, {8, 8, 225, 297}},
        {Form->ModeBtn, {128, 395, 201, 25}},
        {Form->SizeEdit, {72, 323, 41, 22}},
        {Form->StatusBar1, {0, 433, 699, 19}},
        {Form->New2Btn, {344, 395, 209, 25}},
        {Form->NbrMovesEdit, {552, 396, 41, 22}},
        {Form->SolveBtn, {8, 357, 105, 25}},
    };
    for (const auto& [control, geometry] : layout) {
        SCOPED_TRACE(control->metaObject()->className());
        if (control == Form->Label1) {
            // The label sizes itself to its text.
            EXPECT_EQ(control->pos(), geometry.topLeft());
            continue;
        }
        EXPECT_EQ(control->geometry(), geometry);
    }
    // After the first set-up: the counter shows, the mode button invites build mode.
    EXPECT_TRUE(Form->MovesLbl->isVisible());
    EXPECT_EQ(Form->MovesLbl->text(), GameTexts::MovesCaption(0).c_str());
    EXPECT_EQ(Form->MovesLbl->pos(), QPoint(536, 120));
    EXPECT_EQ(Form->ModeBtn->text(), GameTexts::EnterBuildCaption);
    EXPECT_EQ(Form->Instruction->text(), GameTexts::PlayInstruction);
    EXPECT_EQ(Form->NewBoardBtn->text(), WindowTexts::NewBoardBtn);
    EXPECT_EQ(Form->New2Btn->text(), WindowTexts::New2Btn);
    EXPECT_EQ(Form->SolveBtn->text(), WindowTexts::SolveBtn);
    EXPECT_EQ(Form->ResetBtn->text(), WindowTexts::ResetBtn);
    EXPECT_EQ(Form->Label1->text(), SourceText(WindowTexts::BoardSizeLabel));
    EXPECT_EQ(Form->DrawGrid1->ColCount(), 4);
    EXPECT_EQ(Form->ListBox1->count(), 0);
    EXPECT_EQ(Form->Memo1->toPlainText(), WindowTexts::Help);
    EXPECT_EQ(Form->StatusBar1->findChild<QLabel*>()->text(), WindowTexts::StatusLine);
}

TEST_F(Form1Test, OnlyTheStatusBarFollowsAResize) {
    Form->resize(900, 600);
    QTest::qWait(10);
    EXPECT_EQ(Form->StatusBar1->geometry(), QRect(0, 600 - StatusBarHeight, 900, StatusBarHeight));
    EXPECT_EQ(Form->ListBox1->geometry(), QRect(536, 152, 153, 233));
    EXPECT_EQ(Form->DrawGrid1->pos(), GridOrigin);
}

// The columns of the bar that hold ink of its line: pixels well darker than the bar's ground,
// outside the size grip. Returns {first, last}, or {-1, -1} when there is none.
std::pair<int, int> StatusTextColumns(TForm1& form) {
    const QRect bar = form.StatusBar1->geometry();
    const QImage window = form.grab().toImage();
    const QColor ground = form.StatusBar1->palette().color(QPalette::Window);
    const auto* grip = form.StatusBar1->findChild<QSizeGrip*>();
    const int gripLeft = grip != nullptr && grip->isVisible() ? grip->x() : bar.width();
    int first = -1;
    int last = -1;
    for (int x = 0; x < gripLeft; ++x) {
        for (int y = 0; y < bar.height(); ++y) {
            if (window.pixelColor(bar.x() + x, bar.y() + y).lightness() < ground.lightness() - 96) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(Form1Test, TheStatusLineIsCentredAcrossTheWholeBar) {
    for (const int width : {699, 900}) {
        SCOPED_TRACE(width);
        Form->resize(width, 452);
        QTest::qWait(10);
        const auto [first, last] = StatusTextColumns(*Form);
        ASSERT_GE(first, 0);
        // The ink runs from the left edge of column first to the right edge of column last.
        EXPECT_NEAR((first + last + 1) / 2.0, width / 2.0, 1.0);
        // The size grip still sits at the right end, above the line's panel.
        const auto* grip = Form->StatusBar1->findChild<QSizeGrip*>();
        ASSERT_NE(grip, nullptr);
        const QRect bar = Form->StatusBar1->geometry();
        EXPECT_EQ(grip->geometry().right(), bar.width() - 1);
        EXPECT_EQ(Form->childAt(bar.topLeft() + grip->geometry().center()), grip);
    }
}

TEST_F(Form1Test, TheStatusBarHidesWhatItOverlapsInASmallWindow) {
    // 500 x 300 puts the bar over the help box and the grid; 699 x 405 over the lower buttons,
    // which the layout creates after the bar.
    for (const QSize size : {QSize(500, 300), QSize(699, 405)}) {
        SCOPED_TRACE(size.height());
        Form->resize(size);
        QTest::qWait(10);
        const QRect bar = Form->StatusBar1->geometry();
        ASSERT_EQ(bar, QRect(0, size.height() - StatusBarHeight, size.width(), StatusBarHeight));
        // The window shows exactly what the bar alone paints, so nothing beneath shows through.
        const QImage window = Form->grab(bar).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage alone =
            Form->StatusBar1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(window, alone);
        const QColor ground = Form->StatusBar1->palette().color(QPalette::Window);
        for (int x = 0; x < bar.width(); ++x) {
            for (int y = 0; y < bar.height(); ++y) {
                const QColor pixel = window.pixelColor(x, y);
                ASSERT_NE(pixel, QColor(255, 255, 0)) << x << "," << y; // the help box
                ASSERT_NE(pixel, QColor(0, 128, 0)) << x << "," << y;   // the grid
            }
            // The bar's top row is its ground all along.
            ASSERT_EQ(window.pixelColor(x, 0), ground) << x;
        }
        for (const int x : {4, bar.width() / 4, bar.width() - 40}) {
            QWidget* hit = Form->childAt(x, bar.y() + bar.height() / 2);
            EXPECT_TRUE(hit == Form->StatusBar1 || Form->StatusBar1->isAncestorOf(hit)) << x;
        }
    }
}

TEST_F(Form1Test, TheFocusStartsOnTheGridAndTheChainFollowsTheLayoutOrder) {
    EXPECT_EQ(QApplication::focusWidget(), Form->DrawGrid1);
    QWidget* const controls[] = {
        Form->DrawGrid1,  Form->ListBox1, Form->NewBoardBtn,  Form->ResetBtn, Form->Memo1,
        Form->MovesLbl,   Form->ModeBtn,  Form->Instruction,  Form->SizeEdit, Form->Label1,
        Form->StatusBar1, Form->New2Btn,  Form->NbrMovesEdit, Form->SolveBtn};
    // Once round the window's focus chain from the grid, each widget that Tab can reach named
    // by the control that holds it (a spin box's edit stands for the spin box).
    std::vector<QWidget*> order;
    QWidget* widget = Form->DrawGrid1;
    do {
        if (widget->isVisibleTo(Form.get()) && (widget->focusPolicy() & Qt::TabFocus) != 0) {
            for (QWidget* control : controls) {
                if ((control == widget || control->isAncestorOf(widget)) &&
                    (order.empty() || order.back() != control)) {
                    order.push_back(control);
                }
            }
        }
        widget = widget->nextInFocusChain();
    } while (widget != Form->DrawGrid1);
    const std::vector<QWidget*> layoutOrder = {
        Form->DrawGrid1, Form->ListBox1, Form->NewBoardBtn, Form->ResetBtn,     Form->Memo1,
        Form->ModeBtn,   Form->SizeEdit, Form->New2Btn,     Form->NbrMovesEdit, Form->SolveBtn};
    EXPECT_EQ(order, layoutOrder);
    // The help box passes Tab on instead of typing it.
    const QString help = Form->Memo1->toPlainText();
    Form->Memo1->setFocus();
    QTest::keyClick(Form->Memo1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Form->ModeBtn);
    EXPECT_EQ(Form->Memo1->toPlainText(), help);
}

TEST_F(Form1Test, ButtonsClickOnSpaceAndEnter) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        Form->DrawGrid1->setFocus();
        QTest::keyClick(Form->DrawGrid1, Qt::Key_Right); // a counted move
        ASSERT_EQ(Form->MovesLbl->text(), GameTexts::MovesCaption(1).c_str());
        Form->ResetBtn->setFocus();
        QTest::keyClick(Form->ResetBtn, key);
        EXPECT_EQ(Form->MovesLbl->text(), GameTexts::MovesCaption(0).c_str()) << key;
        QTest::keyClick(Form->DrawGrid1, Qt::Key_Left);
        Form->ResetBtn->setFocus();
        QTest::keyClick(Form->ResetBtn, key);
    }
}

TEST_F(Form1Test, TheSizeBoxSetsUpTheBoard) {
    for (const TFittedSize& size : FittedSizes) {
        SCOPED_TRACE(size.N);
        Form->SizeEdit->SetValue(size.N);
        EXPECT_EQ(Form->DrawGrid1->ColCount(), size.N);
        EXPECT_EQ(Form->DrawGrid1->DefaultColWidth(), size.CellSide);
        EXPECT_EQ(Form->DrawGrid1->geometry(), QRect(GridOrigin, QSize(size.Outer, size.Outer)));
        EXPECT_EQ(Form->Game().CurrentBoard()->Size, size.N);
    }
}

TEST_F(Form1Test, ALimitedBoardFallingShortShowsTheMessage) {
    Form->NbrMovesEdit->SetValue(20);
    QString caption;
    QString text;
    WhenModalOpens([&](QWidget* box) {
        caption = box->windowTitle();
        text = static_cast<QMessageBox*>(box)->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(Form->New2Btn, Qt::LeftButton);
    EXPECT_EQ(caption, ApplicationTitle(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(text, GameTexts::OnlyMovesFound(16).c_str());
    EXPECT_EQ(Form->NbrMovesEdit->Value(), 16);
}

TEST_F(Form1Test, ACloseDuringAutoSolveWaitsForTheReplayToEnd) {
    Form->NbrMovesEdit->SetValue(1);
    QTest::mouseClick(Form->New2Btn, Qt::LeftButton);
    // The close arrives while the command handles messages before its solve.
    QTimer::singleShot(0, Form.get(), [this] { Form->close(); });
    QTest::mouseClick(Form->SolveBtn, Qt::LeftButton);
    EXPECT_EQ(Form->ListBox1->count(), 2);
    EXPECT_EQ(Form->MovesLbl->text(), GameTexts::MovesCaption(1).c_str());
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(Form1Test, AddingALineNeitherSelectsNorScrollsAndSelectingDoes) {
    for (int i = 0; i < 40; ++i) {
        Form->AddListBox1Line(GameTexts::MoveLine(static_cast<std::size_t>(i) + 1, 0, i));
    }
    EXPECT_EQ(Form->ListBox1->currentRow(), -1);
    EXPECT_TRUE(Form->ListBox1->selectedItems().isEmpty());
    EXPECT_EQ(Form->ListBox1->visualItemRect(Form->ListBox1->item(0)).height(), 13);
    Form->SelectListBox1Line(39);
    EXPECT_TRUE(Form->ListBox1->item(39)->isSelected());
    const QRect last = Form->ListBox1->visualItemRect(Form->ListBox1->item(39));
    EXPECT_TRUE(Form->ListBox1->viewport()->rect().contains(last));
    Form->ClearListBox1();
    EXPECT_EQ(Form->ListBox1->count(), 0);
    EXPECT_TRUE(Form->ListBox1->selectedItems().isEmpty());
}

} // namespace
