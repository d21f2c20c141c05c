// The main window on the page: the controls at their layout places, realising the game's view.
#include "PageForm.h"

#include "ApplicationTitle.h"

#include "CellDrawing.h"
#include "PageCalls.h"
#include "PageEvents.h"
#include "SavedGame.h"
#include "WindowTexts.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace {

constexpr std::int32_t GridEdgeTimer = static_cast<std::int32_t>(TPageTimer::GridEdge);
constexpr std::int32_t SizeEditTimer = static_cast<std::int32_t>(TPageTimer::SizeEditRepeat);
constexpr std::int32_t NbrMovesEditTimer =
    static_cast<std::int32_t>(TPageTimer::NbrMovesEditRepeat);

constexpr int Number(TControlId id) {
    return static_cast<int>(id);
}

TMouseButton ButtonOf(std::int32_t button) {
    // The page's numbers: 0 the main button, 1 the middle one, 2 the secondary one.
    switch (button) {
    case 0:
        return TMouseButton::Left;
    case 1:
        return TMouseButton::Middle;
    case 2:
        return TMouseButton::Right;
    default:
        return TMouseButton::Other;
    }
}

TGridKey GridKeyOf(std::int32_t key) {
    switch (static_cast<TPageKey>(key)) {
    case TPageKey::Left:
        return TGridKey::Left;
    case TPageKey::Right:
        return TGridKey::Right;
    case TPageKey::Up:
        return TGridKey::Up;
    case TPageKey::Down:
        return TGridKey::Down;
    case TPageKey::Home:
        return TGridKey::Home;
    case TPageKey::End:
        return TGridKey::End;
    case TPageKey::PageUp:
        return TGridKey::PageUp;
    case TPageKey::PageDown:
        return TGridKey::PageDown;
    }
    return TGridKey::Other;
}

TSpinKey SpinKeyOf(std::int32_t key) {
    switch (key) {
    case 1:
        return TSpinKey::Up;
    case 2:
        return TSpinKey::Down;
    case 3:
        return TSpinKey::Enter;
    default:
        return TSpinKey::Other;
    }
}

// What a screen reader is told a spin box may hold: its bounds, or the 32-bit range when it
// has none.
} // namespace

TPageForm::TPageForm()
    : SizeEdit(WindowLayout::SizeEditSettings.MinValue, WindowLayout::SizeEditSettings.MaxValue,
               WindowLayout::SizeEditSettings.Value, WindowLayout::SizeEditSettings.Increment),
      NbrMovesEdit(
          WindowLayout::NbrMovesEditSettings.MinValue, WindowLayout::NbrMovesEditSettings.MaxValue,
          WindowLayout::NbrMovesEditSettings.Value, WindowLayout::NbrMovesEditSettings.Increment),
      Game(*this) {
    std::array<char, 256> name{};
    PageModuleName(name.data(), static_cast<int>(name.size()));
    Title = ApplicationTitle(name.data());
}

void TPageForm::Create() {
    PlaceControls();
    BindGrid();
    BindSpinBox(SizeEdit, TControlId::SizeEdit, SizeEditTimer);
    BindSpinBox(NbrMovesEdit, TControlId::NbrMovesEdit, NbrMovesEditTimer);
    Game.FormCreate(this);
    // A reload, or a tab the browser brings back, goes on with the game it had.
    RestoreKeptGame();
    // When the window first becomes active, the focus goes to the first stop of the Tab chain.
    PageFocus(Number(TControlId::DrawGrid1));
}

void TPageForm::Run() {
    for (;;) {
        HandleQueued();
        Paint();
        // The game as created or restored, before any event.
        KeepGame();
        PageWait();
    }
}

void TPageForm::PlaceControls() {
    // The page's markup holds every control at its place with its texts already: they are
    // bound here, in the order of the Tab chain, after those that take no focus.
    PageWindow();
    PageMenu();
    for (std::int32_t tab = -1; tab < std::int32_t{std::size(WindowLayout::Controls)}; ++tab) {
        for (const TControlLayout& row : WindowLayout::Controls) {
            if (std::max(row.TabOrder, std::int32_t{-1}) == tab) {
                PageBind(Number(row.Id), static_cast<int>(row.Kind), row.Name, row.TabOrder);
            }
        }
    }
    // The markup has the grid at its layout size; the game's set-up fits it to its cells.
    const TControlLayout& grid = WindowLayout::Of(TControlId::DrawGrid1);
    Grid.SetClientSize(grid.Width - 2 * TGridModel::BorderWidth,
                       grid.Height - 2 * TGridModel::BorderWidth);
}

void TPageForm::BindGrid() {
    Grid.OnClick = [this] { Run(&TGame::DrawGrid1Click); };
    Grid.OnTakeFocus = [] { PageFocus(Number(TControlId::DrawGrid1)); };
    Grid.OnEdgeTimer = [](std::int32_t intervalMs) { PageTimer(GridEdgeTimer, intervalMs, 0); };
    Grid.OnDrawCell = [this](std::int32_t col, std::int32_t row, const TCellRect& rect,
                             TCanvas& canvas) { DrawGrid1DrawCell(col, row, rect, canvas); };
    Grid.OnCellText = [this](std::int32_t col, std::int32_t row) {
        const char side = TokenAt(col, row);
        return std::string(side == 'W'   ? WindowTexts::WhiteSide
                           : side == 'B' ? WindowTexts::BlackSide
                                         : "");
    };
    Grid.OnNotice = [this](const TGridNotice& notice) {
        const std::int32_t cols = std::max(Grid.ColCount(), std::int32_t{1});
        const std::int32_t col = notice.Index % cols;
        const std::int32_t row = notice.Index / cols;
        switch (notice.Kind) {
        case TGridNotice::TKind::Focus:
            if (!CellsStale) {
                PageCellCurrent(col, row);
            }
            break;
        case TGridNotice::TKind::NameChanged:
            if (!CellsStale) {
                PageCellName(col, row, CellName(col, row).c_str());
            }
            break;
        case TGridNotice::TKind::Reset:
            CellsStale = true;
            break;
        }
    };
}

void TPageForm::BindSpinBox(TSpinBoxModel& box, TControlId id, std::int32_t timer) {
    const int control = Number(id);
    box.Beep = [] { PageBeep(); };
    box.OnTextWritten = [control](const std::string& text) {
        PageSpinWrite(control, text.c_str());
    };
    box.OnTextNotice = [control, &box](const std::string& /*before*/, const std::string& /*after*/,
                                       std::int32_t value) {
        PageSpinValue(control, value, box.ShownMinValue(), box.ShownMaxValue());
    };
    box.OnRepeatTimer = [timer](std::int32_t ms) { PageTimer(timer, ms, 1); };
    if (id == TControlId::SizeEdit) {
        box.OnChange = [this] { Run(&TGame::SizeEditChange); };
    } else {
        // The "max moves" box runs no handler, but the game kept holds what it shows.
        box.OnChange = [this] { GameChanged = true; };
    }
    PageSpinWrite(control, box.Text().c_str());
    PageSpinValue(control, box.Value(), box.ShownMinValue(), box.ShownMaxValue());
}

void TPageForm::Run(THandler handler) {
    (Game.*handler)(this);
    GameChanged = true;
}

void TPageForm::HandleQueued() {
    std::array<std::int32_t, 5> event{};
    while (PageNext(event.data()) != 0) {
        // A button's command may handle messages, sleep or show the message box, and runs
        // here, as does opening a code, which may show the box; everything else runs inside
        // Dispatch, which never suspends.
        if (static_cast<TPageEvent>(event[0]) == TPageEvent::OpenCode) {
            OpenCode(event[1] != 0);
        } else if (const THandler handler = Dispatch(event.data())) {
            Run(handler);
        }
        // Each event's handler is kept before the next, which may suspend in the message box.
        KeepGame();
    }
}

void TPageForm::OpenCode(bool fromAddress) {
    // Room for more than the longest text read as a code, so that a longer one, cut off,
    // still reads as too long.
    std::string text(MaxBoardCodeInput + 5, '\0');
    text.resize(static_cast<std::size_t>(
        std::max(PageEventText(text.data(), static_cast<int>(text.size())), 0)));
    if (Game.OpenBoardCode(text) && fromAddress) {
        PageDropAddressCode();
    }
    GameChanged = true;
}

void TPageForm::RestoreKeptGame() {
    // Room for more than the largest game read back, so that a larger text, cut off, still
    // reads as too large.
    std::string text(MaxSavedGameBytes + 5, '\0');
    const int length = PageKept(text.data(), static_cast<int>(text.size()));
    if (length < 0) {
        return;
    }
    text.resize(static_cast<std::size_t>(length));
    // What another version, a cut-off write or a hand kept there is ignored: a new game.
    if (const std::optional<TSavedGame> saved = ReadSavedGame(text)) {
        Game.RestoreGame(*saved);
    }
}

void TPageForm::KeepGame() {
    if (!GameChanged) {
        return;
    }
    GameChanged = false;
    PageGameState(Game.CanUndo() ? 1 : 0, Game.CanRedo() ? 1 : 0, Game.CurrentBoardCode().c_str());
    PageKeep(WriteSavedGame(Game.SaveGame()).c_str());
}

TSpinBoxModel* TPageForm::SpinOf(std::int32_t control) {
    if (control == Number(TControlId::SizeEdit)) {
        return &SizeEdit;
    }
    if (control == Number(TControlId::NbrMovesEdit)) {
        return &NbrMovesEdit;
    }
    return nullptr;
}

TPageForm::THandler TPageForm::Dispatch(const std::int32_t* event) {
    const TGridPoint point{event[1], event[2]};
    switch (static_cast<TPageEvent>(event[0])) {
    case TPageEvent::Undo:
        return &TGame::UndoClick;
    case TPageEvent::Redo:
        return &TGame::RedoClick;
    case TPageEvent::ButtonClick:
        switch (static_cast<TControlId>(event[1])) {
        case TControlId::NewBoardBtn:
            return &TGame::NewBoardBtnClick;
        case TControlId::ResetBtn:
            return &TGame::ResetBtnClick;
        case TControlId::ModeBtn:
            return &TGame::ModeBtnClick;
        case TControlId::New2Btn:
            return &TGame::New2BtnClick;
        case TControlId::SolveBtn:
            return &TGame::SolveBtnClick;
        default:
            break;
        }
        break;
    case TPageEvent::GridPress:
        if (event[4] != 0) {
            Grid.DoubleClick(point, ButtonOf(event[3]));
        } else {
            Grid.Press(point, ButtonOf(event[3]));
        }
        break;
    case TPageEvent::GridMove:
        Grid.Move(point);
        break;
    case TPageEvent::GridRelease:
        Grid.Release(point, ButtonOf(event[3]));
        break;
    case TPageEvent::GridKey:
        Grid.Key(GridKeyOf(event[1]), TGridKeyModifiers{event[2] != 0, false});
        break;
    case TPageEvent::Wheel:
        Grid.Wheel(event[1]);
        break;
    case TPageEvent::GridFocus:
        Grid.SetFocused(event[1] != 0);
        break;
    case TPageEvent::Rescaled:
        GridDirty = true;
        break;
    case TPageEvent::TimerTick:
        switch (static_cast<TPageTimer>(event[1])) {
        case TPageTimer::GridEdge:
            Grid.Tick();
            break;
        case TPageTimer::SizeEditRepeat:
            SizeEdit.RepeatTick();
            break;
        case TPageTimer::NbrMovesEditRepeat:
            NbrMovesEdit.RepeatTick();
            break;
        }
        break;
    default:
        if (TSpinBoxModel* box = SpinOf(event[1])) {
            DispatchSpin(*box, static_cast<TControlId>(event[1]), event);
        }
        break;
    }
    return nullptr;
}

void TPageForm::DispatchSpin(TSpinBoxModel& box, TControlId id, const std::int32_t* event) {
    const int control = Number(id);
    switch (static_cast<TPageEvent>(event[0])) {
    case TPageEvent::SpinType: {
        const std::string typed = EventText();
        if (box.Typed(typed)) {
            PageSpinInsert(control, typed.c_str());
            std::array<char, 256> text{};
            PageSpinText(control, text.data(), static_cast<int>(text.size()));
            box.EditText(text.data());
        }
        break;
    }
    case TPageEvent::SpinEdited:
        // The editor edits at once while its event waits in the queue. When the box has
        // written its own text since (a step handled first), that write replaced the edit.
        if (event[2] == PageSpinWrites(control)) {
            box.EditText(EventText());
        }
        break;
    case TPageEvent::SpinKey:
        box.Key(SpinKeyOf(event[2]), event[3] != 0);
        break;
    case TPageEvent::SpinPress:
        box.PressButton(event[2] != 0 ? TSpinStep::Up : TSpinStep::Down);
        break;
    case TPageEvent::SpinRelease:
        box.ReleaseButton();
        break;
    case TPageEvent::SpinFocusIn:
        if (box.FocusIn(event[2] != 0 ? TSpinFocusReason::Keyboard : TSpinFocusReason::Mouse)) {
            PageSpinSelectAll(control);
        }
        break;
    case TPageEvent::SpinFocusOut:
        box.FocusOut(event[2] != 0 ? TSpinFocusReason::Popup : TSpinFocusReason::Keyboard);
        break;
    default:
        break;
    }
}

void TPageForm::Paint() {
    if (CellsStale) {
        CellsStale = false;
        const std::int32_t cols = Grid.ColCount();
        const std::int32_t rows = Grid.RowCount();
        PageCells(cols, rows, Grid.DefaultColWidth(), Grid.DefaultRowHeight(),
                  TGridModel::GridLineWidth);
        for (std::int32_t row = 0; row < rows; ++row) {
            for (std::int32_t col = 0; col < cols; ++col) {
                PageCellName(col, row, CellName(col, row).c_str());
            }
        }
        PageCellCurrent(Grid.Col(), Grid.Row());
    }
    if (GridDirty) {
        GridDirty = false;
        Grid.Paint(Canvas, TCellRect{0, 0, Grid.ClientWidth(), Grid.ClientHeight()});
    }
}

void TPageForm::DrawGrid1DrawCell(std::int32_t ACol, std::int32_t ARow, const TCellRect& Rect,
                                  TCanvas& canvas) {
    DrawTokenCell(canvas, Rect, TokenAt(ACol, ARow));
}

char TPageForm::TokenAt(std::int32_t col, std::int32_t row) const {
    const TBoard* board = Game.CurrentBoard();
    if (board == nullptr || col < 0 || row < 0 || col >= board->Size || row >= board->Size) {
        return 0;
    }
    return board->TokenColor(col, row);
}

std::string TPageForm::CellName(std::int32_t col, std::int32_t row) const {
    const std::string text = Grid.OnCellText ? Grid.OnCellText(col, row) : std::string();
    return WindowTexts::GridCellName(col, row, text);
}

std::string TPageForm::EventText() const {
    std::array<char, 256> text{};
    PageEventText(text.data(), static_cast<int>(text.size()));
    return text.data();
}

std::int32_t TPageForm::SizeEditValue() {
    return SizeEdit.Value();
}
std::int32_t TPageForm::NbrMovesEditValue() {
    return NbrMovesEdit.Value();
}
void TPageForm::SetSizeEditValue(std::int32_t value) {
    SizeEdit.SetValue(value);
}
void TPageForm::SetNbrMovesEditValue(std::int32_t value) {
    NbrMovesEdit.SetValue(value);
}

std::int32_t TPageForm::DrawGrid1Width() {
    return Grid.ClientWidth() + 2 * TGridModel::BorderWidth;
}
std::int32_t TPageForm::DrawGrid1Height() {
    return Grid.ClientHeight() + 2 * TGridModel::BorderWidth;
}
void TPageForm::SetDrawGrid1ColCount(std::int32_t count) {
    Grid.SetColCount(count);
    GridDirty = true;
}
void TPageForm::SetDrawGrid1RowCount(std::int32_t count) {
    Grid.SetRowCount(count);
    GridDirty = true;
}
std::int32_t TPageForm::DrawGrid1ColCount() {
    return Grid.ColCount();
}
std::int32_t TPageForm::DrawGrid1RowCount() {
    return Grid.RowCount();
}
void TPageForm::SetDrawGrid1DefaultColWidth(std::int32_t width) {
    Grid.SetDefaultColWidth(width);
    GridDirty = true;
    CellsStale = true;
}
void TPageForm::SetDrawGrid1DefaultRowHeight(std::int32_t height) {
    Grid.SetDefaultRowHeight(height);
    GridDirty = true;
    CellsStale = true;
}
void TPageForm::FitGridToCells() {
    Grid.SetClientSize(Grid.FittedClientWidth(), Grid.FittedClientHeight());
    PageGridSize(DrawGrid1Width(), DrawGrid1Height(), TGridModel::BorderWidth);
    RepaintDrawGrid1();
}
std::int32_t TPageForm::DrawGrid1Col() {
    return Grid.Col();
}
std::int32_t TPageForm::DrawGrid1Row() {
    return Grid.Row();
}
void TPageForm::RepaintDrawGrid1() {
    // The game asks for a repaint after every change of the board; the grid then also tells a
    // screen reader of the tokens that turned.
    GridDirty = true;
    Grid.NotifyChangedCells();
}

void TPageForm::SetInstructionCaption(const std::string& text) {
    PageSetText(Number(TControlId::Instruction), text.c_str());
}
void TPageForm::SetModeBtnCaption(const std::string& text) {
    PageSetText(Number(TControlId::ModeBtn), text.c_str());
}
void TPageForm::SetMovesLblVisible(bool visible) {
    PageSetVisible(Number(TControlId::MovesLbl), visible ? 1 : 0);
}
void TPageForm::SetMovesLblCaption(const std::string& text) {
    PageSetText(Number(TControlId::MovesLbl), text.c_str());
}

void TPageForm::ClearListBox1() {
    PageListClear();
    ListLines = 0;
}
void TPageForm::AddListBox1Line(const std::string& line) {
    PageListAdd(line.c_str());
    ++ListLines;
}
std::int32_t TPageForm::ListBox1Count() {
    return ListLines;
}
void TPageForm::SelectListBox1Line(std::int32_t index) {
    if (index >= 0 && index < ListLines) {
        PageListSelect(index);
    }
}

void TPageForm::ShowMessage(const std::string& text) {
    PageMessage(Title.c_str(), text.c_str());
    // The box opening over the window makes the window paint anew, as an uncovered window
    // does on the desktop: the grid shows the board as it stands meanwhile.
    GridDirty = true;
    // The box's own loop: the window is painted but takes no input. Only the ends of a held
    // press still reach their control, so that nothing stays held once the box is gone.
    std::array<std::int32_t, 5> event{};
    for (;;) {
        Paint();
        while (PageNext(event.data()) != 0) {
            switch (static_cast<TPageEvent>(event[0])) {
            case TPageEvent::DialogClosed:
                return;
            case TPageEvent::GridRelease:
            case TPageEvent::SpinRelease:
            case TPageEvent::Rescaled:
                Dispatch(event.data());
                break;
            default:
                break;
            }
        }
        PageWait();
    }
}

void TPageForm::SetScreenCursor(TCursor cursor) {
    PageCursor(cursor == TCursor::crHourGlass ? 1 : 0);
}

void TPageForm::ProcessMessages() {
    HandleQueued();
    Paint();
    // The replay has moved since: the tab keeps the game as it stands between two steps.
    GameChanged = true;
    KeepGame();
    // One turn of the browser's own loop, in which it paints.
    emscripten_sleep(0);
}

void TPageForm::Sleep(std::int32_t milliseconds) {
    emscripten_sleep(static_cast<unsigned>(std::max(milliseconds, std::int32_t{0})));
}
