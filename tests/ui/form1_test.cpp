#include "DrawGrid.h"
#include "Form1.h"
#include "GameTexts.h"
#include "IntSpinBox.h"
#include "MessageBox.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm1>();
        Form->move(0, 0);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    void TearDown() override { Form.reset(); }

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

    std::unique_ptr<TForm1> Form;
};

TEST_F(Form1Test, ControlsStandAtTheirLayoutPlaces) {
    EXPECT_EQ(Form->windowTitle(), WindowTexts::Caption);
    EXPECT_EQ(Form->size(), QSize(699, 452));
    const struct {
        QWidget* control;
        QRect geometry;
    } layout[] = {
        {Form->Instruction, {256, 16, 433, 73}}, {Form->Label1, {16, 328, 49, 13}},
        {Form->DrawGrid1, {256, 120, 263, 263}}, {Form->ListBox1, {536, 152, 153, 233}},
        {Form->NewBoardBtn, {8, 395, 105, 25}},  {Form->ResetBtn, {128, 356, 97, 25}},
        {Form->Memo1, {8, 8, 225, 297}},         {Form->ModeBtn, {128, 395, 201, 25}},
        {Form->SizeEdit, {72, 323, 41, 22}},     {Form->StatusBar1, {0, 433, 699, 19}},
        {Form->New2Btn, {344, 395, 209, 25}},    {Form->NbrMovesEdit, {552, 396, 41, 22}},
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
    EXPECT_EQ(Form->Label1->text(), WindowTexts::BoardSizeLabel);
    EXPECT_EQ(Form->DrawGrid1->ColCount(), 4);
    EXPECT_EQ(Form->ListBox1->count(), 0);
    QStringList help;
    for (const char* line : WindowTexts::HelpLines) {
        help << line;
    }
    EXPECT_EQ(Form->Memo1->toPlainText(), help.join('\n'));
    EXPECT_EQ(Form->StatusBar1->findChild<QLabel*>()->text(), WindowTexts::StatusLine);
}

TEST_F(Form1Test, OnlyTheStatusBarFollowsAResize) {
    Form->resize(900, 600);
    QTest::qWait(10);
    EXPECT_EQ(Form->StatusBar1->geometry(), QRect(0, 581, 900, 19));
    EXPECT_EQ(Form->ListBox1->geometry(), QRect(536, 152, 153, 233));
    EXPECT_EQ(Form->DrawGrid1->pos(), QPoint(256, 120));
}

TEST_F(Form1Test, TabRunsThroughTheControlsInOrder) {
    EXPECT_EQ(QApplication::focusWidget(), Form->DrawGrid1);
    const std::vector<QWidget*> chain = {
        Form->ListBox1, Form->NewBoardBtn, Form->ResetBtn,     Form->Memo1,    Form->ModeBtn,
        Form->SizeEdit, Form->New2Btn,     Form->NbrMovesEdit, Form->SolveBtn, Form->DrawGrid1};
    for (QWidget* next : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A spin box takes the focus in its own line edit.
        EXPECT_TRUE(focus == next || next->isAncestorOf(focus)) << next->metaObject()->className();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == Form->SolveBtn);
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
    Form->SizeEdit->SetValue(10);
    EXPECT_EQ(Form->DrawGrid1->ColCount(), 10);
    EXPECT_EQ(Form->DrawGrid1->size(), QSize(253, 253));
    EXPECT_EQ(Form->Game().CurrentBoard()->Size, 10);
    Form->SizeEdit->SetValue(2);
    EXPECT_EQ(Form->DrawGrid1->size(), QSize(265, 265));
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
