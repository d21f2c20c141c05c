// The main window: its controls at their layout places, realising the game's view on them.
#include "Form1.h"

#include "DrawGrid.h"
#include "GameTexts.h"
#include "IntSpinBox.h"
#include "MessageBox.h"
#include "PushButton.h"
#include "ScreenCursor.h"
#include "StatusBar.h"
#include "TokenColors.h"
#include "WheelForwarder.h"
#include "WindowFont.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include <chrono>
#include <thread>

TForm1* Form1 = nullptr;

namespace {
constexpr int ClientWidth = 699;
constexpr int ClientHeight = 452;
constexpr int StatusBarHeight = 19;
constexpr int ListLineHeight = 13;

const QColor clYellow = QColor(255, 255, 0);

QString FromGame(const std::string& text) {
    // The game's line breaks are carriage returns; a label breaks lines at '\n'.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString JoinHelpLines() {
    QStringList lines;
    for (const char* line : WindowTexts::HelpLines) {
        lines << QString::fromLatin1(line);
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    setWindowTitle(QString::fromLatin1(WindowTexts::Caption));
    setFont(WindowFont(11));
    // The window has the colour of a button face.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    resize(ClientWidth, ClientHeight);
    CreateControls();
    GameState = std::make_unique<TGame>(*this);
    BindEvents();
    GameState->FormCreate(this);
    DrawGrid1->setFocus();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::CreateControls() {
    Instruction = new QLabel(FromGame(GameTexts::PlayInstruction), this);
    Instruction->setGeometry(256, 16, 433, 73);
    Instruction->setFont(WindowFont(13, true));
    Instruction->setWordWrap(true);
    Instruction->setTextFormat(Qt::PlainText);
    Instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label1 = new QLabel(QString::fromLatin1(WindowTexts::BoardSizeLabel), this);
    Label1->move(16, 328);
    Label1->adjustSize();

    MovesLbl = new QLabel(FromGame(GameTexts::MovesCaption(0)), this);
    MovesLbl->setGeometry(536, 120, 72, 20);
    MovesLbl->setFont(WindowFont(16, true));
    MovesLbl->setTextFormat(Qt::PlainText);
    MovesLbl->hide();

    DrawGrid1 = new TDrawGrid(this);
    DrawGrid1->setGeometry(256, 120, 265, 265);
    DrawGrid1->setAccessibleName(QString::fromLatin1(WindowTexts::BoardName));

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(536, 152, 153, 233);
    ListBox1->setAccessibleName(QString::fromLatin1(WindowTexts::MovesListName));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    NewBoardBtn = new TPushButton(QString::fromLatin1(WindowTexts::NewBoardBtn), this);
    NewBoardBtn->setGeometry(8, 395, 105, 25);
    ResetBtn = new TPushButton(QString::fromLatin1(WindowTexts::ResetBtn), this);
    ResetBtn->setGeometry(128, 356, 97, 25);

    Memo1 = new QPlainTextEdit(JoinHelpLines(), this);
    Memo1->setGeometry(8, 8, 225, 297);
    Memo1->setAccessibleName(QString::fromLatin1(WindowTexts::HelpName));
    Memo1->setFont(WindowFont(13));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    QPalette yellow = Memo1->palette();
    yellow.setColor(QPalette::Base, clYellow);
    // Black on the fixed yellow whatever the theme: a dark theme's light text would vanish.
    yellow.setColor(QPalette::Text, QColor(clBlack));
    Memo1->setPalette(yellow);

    ModeBtn = new TPushButton(QString::fromLatin1(WindowTexts::ModeBtn), this);
    ModeBtn->setGeometry(128, 395, 201, 25);

    SizeEdit = new TIntSpinBox(2, 10, 4, 1, this);
    SizeEdit->setGeometry(72, 323, 41, 22);
    SizeEdit->SetAccessibleName(QString::fromLatin1(WindowTexts::SizeEditName));

    StatusBar1 = new TStatusBar(QString::fromLatin1(WindowTexts::StatusLine), this);
    StatusBar1->setGeometry(0, ClientHeight - StatusBarHeight, ClientWidth, StatusBarHeight);
    StatusBar1->setAccessibleName(QString::fromLatin1(WindowTexts::StatusBarName));

    New2Btn = new TPushButton(QString::fromLatin1(WindowTexts::New2Btn), this);
    New2Btn->setGeometry(344, 395, 209, 25);

    NbrMovesEdit = new TIntSpinBox(0, 0, 4, 1, this);
    NbrMovesEdit->setGeometry(552, 396, 41, 22);
    NbrMovesEdit->SetAccessibleName(QString::fromLatin1(WindowTexts::NbrMovesEditName));

    SolveBtn = new TPushButton(QString::fromLatin1(WindowTexts::SolveBtn), this);
    SolveBtn->setGeometry(8, 357, 105, 25);

    // In a window smaller than its layout the bar lies over the controls above the bottom
    // edge, those made after it too, and hides them.
    StatusBar1->raise();

    // Tab order: the grid first, then the list, the buttons and the boxes.
    QWidget* chain[] = {DrawGrid1, ListBox1, NewBoardBtn, ResetBtn,     Memo1,
                        ModeBtn,   SizeEdit, New2Btn,     NbrMovesEdit, SolveBtn};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
        setTabOrder(chain[i], chain[i + 1]);
    }
}

void TForm1::BindEvents() {
    DrawGrid1->OnDrawCell = [this](std::int32_t col, std::int32_t row, const TCellRect& rect,
                                   TGridCanvas& canvas) {
        DrawGrid1DrawCell(col, row, rect, canvas);
    };
    DrawGrid1->OnClick = [this] { Run(&TGame::DrawGrid1Click); };
    DrawGrid1->OnCellText = [this](std::int32_t col, std::int32_t row) {
        switch (TokenAt(col, row)) {
        case 'W':
            return QString::fromLatin1(WindowTexts::WhiteSide);
        case 'B':
            return QString::fromLatin1(WindowTexts::BlackSide);
        default:
            return QString();
        }
    };
    connect(NewBoardBtn, &QPushButton::clicked, this, [this] { Run(&TGame::NewBoardBtnClick); });
    connect(ResetBtn, &QPushButton::clicked, this, [this] { Run(&TGame::ResetBtnClick); });
    connect(ModeBtn, &QPushButton::clicked, this, [this] { Run(&TGame::ModeBtnClick); });
    connect(New2Btn, &QPushButton::clicked, this, [this] { Run(&TGame::New2BtnClick); });
    connect(SolveBtn, &QPushButton::clicked, this, [this] { Run(&TGame::SolveBtnClick); });
    connect(SizeEdit, &TIntSpinBox::Changed, this, [this] { Run(&TGame::SizeEditChange); });
    WheelForwarder = std::make_unique<TWheelForwarder>(DrawGrid1);
}

void TForm1::Run(void (TGame::*handler)(TGame::TSender)) {
    (GameState.get()->*handler)(this);
    if (CloseRequested && !GameState->SolveRunning()) {
        CloseRequested = false;
        close();
    }
}

void TForm1::DrawGrid1DrawCell(std::int32_t ACol, std::int32_t ARow, const TCellRect& Rect,
                               TGridCanvas& canvas) {
    canvas.SetBrushColor(QColor(clGreen));
    canvas.FillRect(Rect);
    const char side = TokenAt(ACol, ARow);
    // The grid and the board are kept the same size; a cell without a token stays green.
    if (side == 0) {
        return;
    }
    canvas.SetBrushColor(QColor(side == 'W' ? clWhite : clBlack));
    canvas.Ellipse(Rect);
}

char TForm1::TokenAt(std::int32_t col, std::int32_t row) const {
    const TBoard* board = GameState ? GameState->CurrentBoard() : nullptr;
    if (board == nullptr || col < 0 || row < 0 || col >= board->Size || row >= board->Size) {
        return 0;
    }
    return board->TokenColor(col, row);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // "Auto Solve" handles messages between its moves; the window closes once it is done.
    if (GameState && GameState->SolveRunning()) {
        CloseRequested = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the status bar follows the frame, along the bottom edge.
    StatusBar1->setGeometry(0, height() - StatusBarHeight, width(), StatusBarHeight);
}

std::int32_t TForm1::SizeEditValue() {
    return SizeEdit->Value();
}
std::int32_t TForm1::NbrMovesEditValue() {
    return NbrMovesEdit->Value();
}
void TForm1::SetNbrMovesEditValue(std::int32_t value) {
    NbrMovesEdit->SetValue(value);
}

std::int32_t TForm1::DrawGrid1Width() {
    return DrawGrid1->width();
}
std::int32_t TForm1::DrawGrid1Height() {
    return DrawGrid1->height();
}
void TForm1::SetDrawGrid1ColCount(std::int32_t count) {
    DrawGrid1->SetColCount(count);
}
void TForm1::SetDrawGrid1RowCount(std::int32_t count) {
    DrawGrid1->SetRowCount(count);
}
std::int32_t TForm1::DrawGrid1ColCount() {
    return DrawGrid1->ColCount();
}
std::int32_t TForm1::DrawGrid1RowCount() {
    return DrawGrid1->RowCount();
}
void TForm1::SetDrawGrid1DefaultColWidth(std::int32_t width) {
    DrawGrid1->SetDefaultColWidth(width);
}
void TForm1::SetDrawGrid1DefaultRowHeight(std::int32_t height) {
    DrawGrid1->SetDefaultRowHeight(height);
}
void TForm1::FitGridToCells() {
    ::FitGridToCells(*DrawGrid1);
}
std::int32_t TForm1::DrawGrid1Col() {
    return DrawGrid1->Col();
}
std::int32_t TForm1::DrawGrid1Row() {
    return DrawGrid1->Row();
}
void TForm1::RepaintDrawGrid1() {
    // The game asks for a repaint after every change of the board; the grid then also tells a
    // screen reader of the tokens that turned.
    DrawGrid1->Invalidate();
}

void TForm1::SetInstructionCaption(const std::string& text) {
    Instruction->setText(FromGame(text));
}
void TForm1::SetModeBtnCaption(const std::string& text) {
    ModeBtn->setText(FromGame(text));
}
void TForm1::SetMovesLblVisible(bool visible) {
    MovesLbl->setVisible(visible);
}
void TForm1::SetMovesLblCaption(const std::string& text) {
    MovesLbl->setText(FromGame(text));
    // The label sizes itself to its text and keeps its top-left corner.
    MovesLbl->adjustSize();
}

void TForm1::ClearListBox1() {
    ListBox1->clear();
}
void TForm1::AddListBox1Line(const std::string& line) {
    auto* item = new QListWidgetItem(FromGame(line), ListBox1);
    item->setSizeHint(QSize(0, ListLineHeight));
}
std::int32_t TForm1::ListBox1Count() {
    return ListBox1->count();
}
void TForm1::SelectListBox1Line(std::int32_t index) {
    if (index < 0 || index >= ListBox1->count()) {
        return;
    }
    ListBox1->setCurrentRow(index);
    ListBox1->scrollToItem(ListBox1->item(index));
}

void TForm1::ShowMessage(const std::string& text) {
    ::ShowMessage(FromGame(text));
}
void TForm1::SetScreenCursor(TCursor cursor) {
    ::SetScreenCursor(cursor);
}
void TForm1::ProcessMessages() {
    QCoreApplication::processEvents();
}
void TForm1::Sleep(std::int32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
