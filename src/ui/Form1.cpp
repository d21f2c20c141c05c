// The main window: its controls at their layout places, realising the game's view on them.
#include "Form1.h"

#include "BoardCode.h"
#include "CellDrawing.h"
#include "DrawGrid.h"
#include "GameTexts.h"
#include "GridCanvas.h"
#include "IntSpinBox.h"
#include "MessageBox.h"
#include "PushButton.h"
#include "ScreenCursor.h"
#include "StatusBar.h"
#include "WheelForwarder.h"
#include "WindowFont.h"
#include "WindowLayout.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

TForm1* Form1 = nullptr;

namespace {

QString FromGame(const std::string& text) {
    // The game's line breaks are carriage returns; a label breaks lines at '\n'.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString FromLayout(TControlId id) {
    return QString::fromUtf8(Tr(WindowLayout::Of(id).Caption));
}

// The window's keys for the game's history and the board's code.
QList<QKeySequence> UndoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}
QList<QKeySequence> RedoKeys() {
    // The menu shows the first, as the page's menu does.
    return {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
}
QKeySequence CopyKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_C);
}
QKeySequence PasteKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_V);
}

// The key of an event as one of those sequences; a key of the keypad counts as any other.
QKeySequence Pressed(const QKeyEvent& key) {
    return QKeySequence(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key.key())));
}

bool IsBoardKey(const QKeySequence& pressed) {
    return UndoKeys().contains(pressed) || RedoKeys().contains(pressed) || pressed == CopyKey() ||
           pressed == PasteKey();
}

// The text the game reads as a code: anything longer than a code may be is too long whatever
// its end, so a large clipboard is not copied whole.
std::string CodeText(const QString& text) {
    return text.left(static_cast<qsizetype>(MaxBoardCodeInput) + 1).toStdString();
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    Form1 = this;
    setWindowTitle(QString::fromUtf8(Tr(WindowTexts::Caption)));
    setFont(WindowFont(WindowLayout::FontPixels));
    // The window has the colour of a button face.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    resize(WindowLayout::ClientWidth, WindowLayout::ClientHeight);
    CreateControls();
    GameState = std::make_unique<TGame>(*this);
    BindEvents();
    GameState->FormCreate(this);
    BindBoardKeys();
    CreateContextMenu();
    DrawGrid1->setFocus();
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::CreateControls() {
    Instruction = new QLabel(FromGame(Tr(GameTexts::PlayInstruction)), this);
    Instruction->setWordWrap(true);
    Instruction->setTextFormat(Qt::PlainText);
    Instruction->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(Instruction, TControlId::Instruction);

    Label1 = new QLabel(FromLayout(TControlId::Label1), this);
    Place(Label1, TControlId::Label1);
    // The label sizes itself to its text from its layout corner.
    Label1->adjustSize();

    MovesLbl = new QLabel(FromGame(GameTexts::MovesCaption(0)), this);
    MovesLbl->setTextFormat(Qt::PlainText);
    Place(MovesLbl, TControlId::MovesLbl);

    DrawGrid1 = new TDrawGrid(this);
    Place(DrawGrid1, TControlId::DrawGrid1);

    ListBox1 = new QListWidget(this);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Place(ListBox1, TControlId::ListBox1);

    NewBoardBtn = new TPushButton(FromLayout(TControlId::NewBoardBtn), this);
    Place(NewBoardBtn, TControlId::NewBoardBtn);
    ResetBtn = new TPushButton(FromLayout(TControlId::ResetBtn), this);
    Place(ResetBtn, TControlId::ResetBtn);

    Memo1 = new QPlainTextEdit(QString::fromStdString(WindowTexts::HelpText()), this);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);
    Place(Memo1, TControlId::Memo1);

    ModeBtn = new TPushButton(FromLayout(TControlId::ModeBtn), this);
    Place(ModeBtn, TControlId::ModeBtn);

    SizeEdit = MakeSpinBox(WindowLayout::SizeEditSettings, TControlId::SizeEdit);

    StatusBar1 = new TStatusBar(FromLayout(TControlId::StatusBar1), this);
    Place(StatusBar1, TControlId::StatusBar1);

    New2Btn = new TPushButton(FromLayout(TControlId::New2Btn), this);
    Place(New2Btn, TControlId::New2Btn);

    NbrMovesEdit = MakeSpinBox(WindowLayout::NbrMovesEditSettings, TControlId::NbrMovesEdit);

    SolveBtn = new TPushButton(FromLayout(TControlId::SolveBtn), this);
    Place(SolveBtn, TControlId::SolveBtn);

    // In a window smaller than its layout the bar lies over the controls above the bottom
    // edge, those made after it too, and hides them.
    StatusBar1->raise();

    // The Tab chain in the layout's order.
    std::vector<std::pair<std::int32_t, QWidget*>> chain;
    for (const TControlLayout& row : WindowLayout::Controls) {
        if (row.TabOrder >= 0) {
            chain.emplace_back(row.TabOrder, Control(row.Id));
        }
    }
    std::sort(chain.begin(), chain.end());
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        setTabOrder(chain[i].second, chain[i + 1].second);
    }
}

TIntSpinBox* TForm1::MakeSpinBox(const WindowLayout::TSpinSettings& settings, TControlId id) {
    auto* box = new TIntSpinBox(settings.MinValue, settings.MaxValue, settings.Value,
                                settings.Increment, this);
    Place(box, id);
    // The box names its buttons after itself.
    box->SetAccessibleName(QString::fromUtf8(Tr(WindowLayout::Of(id).AccessibleName)));
    return box;
}

void TForm1::Place(QWidget* control, TControlId id) {
    const TControlLayout& row = WindowLayout::Of(id);
    control->setGeometry(row.Left, row.Top, row.Width, row.Height);
    if (row.FontPixels != WindowLayout::FontPixels || row.Bold) {
        control->setFont(WindowFont(row.FontPixels, row.Bold));
    }
    if (row.AccessibleName != nullptr) {
        control->setAccessibleName(QString::fromUtf8(Tr(row.AccessibleName)));
    }
    // A control with colours of its own keeps them whatever the desktop's theme.
    if (row.Ground || row.TextColor) {
        QPalette palette = control->palette();
        if (row.Ground) {
            palette.setColor(QPalette::Base, ToQColor(*row.Ground));
        }
        if (row.TextColor) {
            palette.setColor(QPalette::Text, ToQColor(*row.TextColor));
        }
        control->setPalette(palette);
    }
    control->setVisible(row.Visible);
}

QWidget* TForm1::Control(TControlId id) const {
    switch (id) {
    case TControlId::Instruction:
        return Instruction;
    case TControlId::Label1:
        return Label1;
    case TControlId::MovesLbl:
        return MovesLbl;
    case TControlId::DrawGrid1:
        return DrawGrid1;
    case TControlId::ListBox1:
        return ListBox1;
    case TControlId::NewBoardBtn:
        return NewBoardBtn;
    case TControlId::ResetBtn:
        return ResetBtn;
    case TControlId::Memo1:
        return Memo1;
    case TControlId::ModeBtn:
        return ModeBtn;
    case TControlId::SizeEdit:
        return SizeEdit;
    case TControlId::StatusBar1:
        return StatusBar1;
    case TControlId::New2Btn:
        return New2Btn;
    case TControlId::NbrMovesEdit:
        return NbrMovesEdit;
    case TControlId::SolveBtn:
        return SolveBtn;
    }
    return nullptr;
}

void TForm1::BindEvents() {
    DrawGrid1->OnDrawCell = [this](std::int32_t col, std::int32_t row, const TCellRect& rect,
                                   TCanvas& canvas) { DrawGrid1DrawCell(col, row, rect, canvas); };
    DrawGrid1->OnClick = [this] { Run(&TGame::DrawGrid1Click); };
    DrawGrid1->OnCellText = [this](std::int32_t col, std::int32_t row) {
        return WindowTexts::TokenSideName(TokenAt(col, row));
    };
    connect(NewBoardBtn, &QPushButton::clicked, this, [this] { Run(&TGame::NewBoardBtnClick); });
    connect(ResetBtn, &QPushButton::clicked, this, [this] { Run(&TGame::ResetBtnClick); });
    connect(ModeBtn, &QPushButton::clicked, this, [this] { Run(&TGame::ModeBtnClick); });
    connect(New2Btn, &QPushButton::clicked, this, [this] { Run(&TGame::New2BtnClick); });
    connect(SolveBtn, &QPushButton::clicked, this, [this] { Run(&TGame::SolveBtnClick); });
    connect(SizeEdit, &TIntSpinBox::Changed, this, [this] { Run(&TGame::SizeEditChange); });
    WheelForwarder = std::make_unique<TWheelForwarder>(DrawGrid1);
}

void TForm1::BindBoardKeys() {
    const auto bind = [this](const QList<QKeySequence>& keys, void (TForm1::*click)()) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, this, click);
    };
    bind(UndoKeys(), &TForm1::UndoClick);
    bind(RedoKeys(), &TForm1::RedoClick);
    bind({CopyKey()}, &TForm1::CopyBoardClick);
    bind({PasteKey()}, &TForm1::OpenBoardFromClipboardClick);
    // The spin boxes and the help text claim these keys for their own text first.
    for (QWidget* text : TextControls()) {
        text->installEventFilter(this);
    }
}

void TForm1::CreateContextMenu() {
    BoardMenu = new QMenu(this);
    // Each entry shows its key after a tab, as the text boxes' own menus do.
    const auto entry = [this](const char* text, const QKeySequence& key, void (TForm1::*click)()) {
        QAction* action = BoardMenu->addAction(QString::fromUtf8(Tr(text)) + QLatin1Char('\t') +
                                               key.toString(QKeySequence::NativeText));
        connect(action, &QAction::triggered, this, click);
        return action;
    };
    QAction* undo = entry(WindowTexts::UndoEntry, UndoKeys().front(), &TForm1::UndoClick);
    QAction* redo = entry(WindowTexts::RedoEntry, RedoKeys().front(), &TForm1::RedoClick);
    entry(WindowTexts::CopyBoardEntry, CopyKey(), &TForm1::CopyBoardClick);
    QAction* open =
        entry(WindowTexts::OpenBoardEntry, PasteKey(), &TForm1::OpenBoardFromClipboardClick);
    connect(BoardMenu, &QMenu::aboutToShow, this, [this, undo, redo, open] {
        undo->setEnabled(GameState->CanUndo());
        redo->setEnabled(GameState->CanRedo());
        open->setEnabled(ClipboardHoldsBoardCode());
    });
}

void TForm1::Run(void (TGame::*handler)(TGame::TSender)) {
    Run([this, handler] { (GameState.get()->*handler)(this); });
}

void TForm1::Run(const std::function<void()>& handler) {
    handler();
    if (CloseRequested && !GameState->SolveRunning()) {
        CloseRequested = false;
        close();
    }
}

void TForm1::UndoClick() {
    Run(&TGame::UndoClick);
}

void TForm1::RedoClick() {
    Run(&TGame::RedoClick);
}

void TForm1::CopyBoardClick() {
    Run([this] {
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(GameState->CurrentBoardCode()));
    });
}

void TForm1::OpenBoardFromClipboardClick() {
    OpenBoardCode(ClipboardText());
}

bool TForm1::OpenBoardCode(const QString& code) {
    bool good = false;
    Run([this, &code, &good] { good = GameState->OpenBoardCode(CodeText(code)); });
    return good;
}

bool TForm1::ClipboardHoldsBoardCode() {
    return ReadBoardCode(CodeText(ClipboardText())).Error == TBoardCodeError::None;
}

std::array<QWidget*, 3> TForm1::TextControls() const {
    return {SizeEdit, NbrMovesEdit, Memo1};
}

QWidget* TForm1::TextControlOf(const QWidget* widget) const {
    for (QWidget* text : TextControls()) {
        if (widget != nullptr && (widget == text || text->isAncestorOf(widget))) {
            return text;
        }
    }
    return nullptr;
}

bool TForm1::TextSelected() const {
    const QWidget* text = TextControlOf(focusWidget());
    if (text == nullptr) {
        return false;
    }
    if (text == Memo1) {
        return Memo1->textCursor().hasSelection();
    }
    return (text == SizeEdit ? SizeEdit : NbrMovesEdit)->LineEdit()->hasSelectedText();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A spin box or the help text with the focus keeps the keys for its own undo, redo, copy
    // and paste; only Ctrl+C with nothing selected there copies the board.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed = Pressed(*key);
        if (IsBoardKey(pressed)) {
            if (pressed == CopyKey() && !TextSelected()) {
                key->ignore();
            } else {
                key->accept();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // The spin boxes and the help text keep their own menus, or none, as before.
    const QWidget* origin =
        event->reason() == QContextMenuEvent::Mouse ? childAt(event->pos()) : focusWidget();
    if (TextControlOf(origin) != nullptr) {
        event->ignore();
        return;
    }
    BoardMenu->popup(event->globalPos());
    event->accept();
}

void TForm1::DrawGrid1DrawCell(std::int32_t ACol, std::int32_t ARow, const TCellRect& Rect,
                               TCanvas& canvas) {
    DrawTokenCell(canvas, Rect, TokenAt(ACol, ARow));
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
    StatusBar1->setGeometry(0, height() - WindowLayout::StatusBarHeight, width(),
                            WindowLayout::StatusBarHeight);
}

std::int32_t TForm1::SizeEditValue() {
    return SizeEdit->Value();
}
std::int32_t TForm1::NbrMovesEditValue() {
    return NbrMovesEdit->Value();
}
void TForm1::SetSizeEditValue(std::int32_t value) {
    SizeEdit->SetValue(value);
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
    item->setSizeHint(QSize(0, WindowLayout::ListLineHeight));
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
