// The main window: its controls at their layout places, realising the game's view on them.
#pragma once

#include "Game.h"
#include "GameView.h"
#include "StatusBar.h"
#include "WindowLayout.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QContextMenuEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TDrawGrid;
class TCanvas;
class TIntSpinBox;
class TWheelForwarder;
struct TCellRect;

// The main window: the controls of the game at their fixed places, realising the view
// operations on them. The game itself lives in TGame, which the window owns.
class TForm1 : public QWidget, public TGameView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, in the order of the layout's fields. The window owns them.
    TDrawGrid* DrawGrid1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* NewBoardBtn = nullptr;
    QPushButton* ResetBtn = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* MovesLbl = nullptr;
    QPushButton* ModeBtn = nullptr;
    QLabel* Instruction = nullptr;
    TIntSpinBox* SizeEdit = nullptr;
    QLabel* Label1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    QPushButton* New2Btn = nullptr;
    TIntSpinBox* NbrMovesEdit = nullptr;
    QPushButton* SolveBtn = nullptr;

    TGame& Game() { return *GameState; }

    // Undo, redo, and the board as a code on the clipboard, behind the window's keys and its
    // context menu. Each runs as a handler of the window.
    void UndoClick();
    void RedoClick();
    void CopyBoardClick();
    void OpenBoardFromClipboardClick();
    // Starts a game on the board of a code, as one step; a bad code shows what is wrong and
    // changes nothing. Answers whether the code was good.
    bool OpenBoardCode(const QString& code);

    // Draws one cell of the board in play: a green ground and a white or black disc.
    void DrawGrid1DrawCell(std::int32_t ACol, std::int32_t ARow, const TCellRect& Rect,
                           TCanvas& canvas);

    // TGameView
    std::int32_t SizeEditValue() override;
    std::int32_t NbrMovesEditValue() override;
    void SetSizeEditValue(std::int32_t value) override;
    void SetNbrMovesEditValue(std::int32_t value) override;
    std::int32_t DrawGrid1Width() override;
    std::int32_t DrawGrid1Height() override;
    void SetDrawGrid1ColCount(std::int32_t count) override;
    void SetDrawGrid1RowCount(std::int32_t count) override;
    std::int32_t DrawGrid1ColCount() override;
    std::int32_t DrawGrid1RowCount() override;
    void SetDrawGrid1DefaultColWidth(std::int32_t width) override;
    void SetDrawGrid1DefaultRowHeight(std::int32_t height) override;
    void FitGridToCells() override;
    std::int32_t DrawGrid1Col() override;
    std::int32_t DrawGrid1Row() override;
    void RepaintDrawGrid1() override;
    void SetInstructionCaption(const std::string& text) override;
    void SetModeBtnCaption(const std::string& text) override;
    void SetMovesLblVisible(bool visible) override;
    void SetMovesLblCaption(const std::string& text) override;
    void ClearListBox1() override;
    void AddListBox1Line(const std::string& line) override;
    std::int32_t ListBox1Count() override;
    void SelectListBox1Line(std::int32_t index) override;
    void ShowMessage(const std::string& text) override;
    void SetScreenCursor(TCursor cursor) override;
    void ProcessMessages() override;
    void Sleep(std::int32_t milliseconds) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // Puts a control where the layout has it, with the layout's font, colours and name.
    void Place(QWidget* control, TControlId id);
    TIntSpinBox* MakeSpinBox(const WindowLayout::TSpinSettings& settings, TControlId id);
    // The control of a layout row.
    QWidget* Control(TControlId id) const;
    void BindEvents();
    // The window's keys for undo, redo and the board's code, and its context menu.
    void BindBoardKeys();
    void CreateContextMenu();
    // Runs a handler; a close asked for while "Auto Solve" handled messages inside it
    // takes effect once the outermost handler has returned.
    void Run(void (TGame::*handler)(TGame::TSender));
    void Run(const std::function<void()>& handler);
    // The spin boxes and the help text keep their own editing keys and menu.
    std::array<QWidget*, 3> TextControls() const;
    // The one of them that holds the widget, or null.
    QWidget* TextControlOf(const QWidget* widget) const;
    // Text selected in the focused spin box or help text, which Ctrl+C copies instead of the
    // board.
    bool TextSelected() const;
    // Whether the clipboard holds a good board code, which the context menu can open.
    static bool ClipboardHoldsBoardCode();
    // 'W' or 'B' for a token of the board in play, 0 for a cell that holds none.
    char TokenAt(std::int32_t col, std::int32_t row) const;

    std::unique_ptr<TGame> GameState;
    std::unique_ptr<TWheelForwarder> WheelForwarder;
    QMenu* BoardMenu = nullptr;
    bool CloseRequested = false;
};

// The main window, from the moment the object exists.
extern TForm1* Form1;
