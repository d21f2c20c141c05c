// The main window on the page: the controls at their layout places, realising the game's view.
#include "PageForm.h"

#include "ApplicationTitle.h"

#include "CellDrawing.h"
#include "PageCalls.h"
#include "PageEvents.h"
#include "PageLanguage.h"
#include "SavedGame.h"
#include "WindowLayout.h"
#include "WindowTexts.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace {

constexpr int Number(TControlId id) {
    return static_cast<int>(id);
}

} // namespace

TPageForm::TPageForm()
    : SizeEdit(WindowLayout::SizeEditSettings, TControlId::SizeEdit, TPageTimer::SizeEditRepeat),
      NbrMovesEdit(WindowLayout::NbrMovesEditSettings, TControlId::NbrMovesEdit,
                   TPageTimer::NbrMovesEditRepeat),
      Game(*this) {
    std::array<char, 256> name{};
    PageModuleName(name.data(), static_cast<int>(name.size()));
    Title = ApplicationTitle(name.data());
}

void TPageForm::Create() {
    PlaceControls();
    UsePageLanguage();
    BindEvents();
    Game.FormCreate(this);
    // A reload, or a tab the browser brings back, goes on with the game it had.
    RestoreKeptGame();
    // When the window first becomes active, the focus goes to the first stop of the Tab chain.
    PageFocus(Number(TControlId::DrawGrid1));
}

void TPageForm::Run() {
    for (;;) {
        HandleQueued();
        DrawGrid1.Paint();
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
    DrawGrid1.Place(WindowLayout::Of(TControlId::DrawGrid1));
}

void TPageForm::BindEvents() {
    DrawGrid1.OnClick = [this] { Run(&TGame::DrawGrid1Click); };
    DrawGrid1.OnDrawCell = [this](std::int32_t col, std::int32_t row, const TCellRect& rect,
                                  TCanvas& canvas) { DrawGrid1DrawCell(col, row, rect, canvas); };
    DrawGrid1.OnCellText = [this](std::int32_t col, std::int32_t row) {
        return WindowTexts::TokenSideName(TokenAt(col, row));
    };
    SizeEdit.OnChange = [this] { Run(&TGame::SizeEditChange); };
    // The "max moves" box runs no handler, but the game kept holds what it shows.
    NbrMovesEdit.OnChange = [this] { GameChanged = true; };
    SizeEdit.Show();
    NbrMovesEdit.Show();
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

TPageSpinBox* TPageForm::SpinOf(std::int32_t control) {
    if (control == Number(TControlId::SizeEdit)) {
        return &SizeEdit;
    }
    if (control == Number(TControlId::NbrMovesEdit)) {
        return &NbrMovesEdit;
    }
    return nullptr;
}

TPageForm::THandler TPageForm::Dispatch(const std::int32_t* event) {
    switch (static_cast<TPageEvent>(event[0])) {
    case TPageEvent::ButtonClick:
    case TPageEvent::Undo:
    case TPageEvent::Redo:
        return TPageButtons::Command(event);
    case TPageEvent::GridPress:
    case TPageEvent::GridMove:
    case TPageEvent::GridRelease:
    case TPageEvent::GridKey:
    case TPageEvent::Wheel:
    case TPageEvent::GridFocus:
    case TPageEvent::Rescaled:
        DrawGrid1.Handle(event);
        break;
    case TPageEvent::TimerTick:
        switch (static_cast<TPageTimer>(event[1])) {
        case TPageTimer::GridEdge:
            DrawGrid1.Handle(event);
            break;
        case TPageTimer::SizeEditRepeat:
            SizeEdit.Handle(event);
            break;
        case TPageTimer::NbrMovesEditRepeat:
            NbrMovesEdit.Handle(event);
            break;
        }
        break;
    default:
        // The spin boxes' events name their box.
        if (TPageSpinBox* box = SpinOf(event[1])) {
            box->Handle(event);
        }
        break;
    }
    return nullptr;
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
    return DrawGrid1.Width();
}
std::int32_t TPageForm::DrawGrid1Height() {
    return DrawGrid1.Height();
}
void TPageForm::SetDrawGrid1ColCount(std::int32_t count) {
    DrawGrid1.SetColCount(count);
}
void TPageForm::SetDrawGrid1RowCount(std::int32_t count) {
    DrawGrid1.SetRowCount(count);
}
std::int32_t TPageForm::DrawGrid1ColCount() {
    return DrawGrid1.ColCount();
}
std::int32_t TPageForm::DrawGrid1RowCount() {
    return DrawGrid1.RowCount();
}
void TPageForm::SetDrawGrid1DefaultColWidth(std::int32_t width) {
    DrawGrid1.SetDefaultColWidth(width);
}
void TPageForm::SetDrawGrid1DefaultRowHeight(std::int32_t height) {
    DrawGrid1.SetDefaultRowHeight(height);
}
void TPageForm::FitGridToCells() {
    DrawGrid1.FitToCells();
}
std::int32_t TPageForm::DrawGrid1Col() {
    return DrawGrid1.Col();
}
std::int32_t TPageForm::DrawGrid1Row() {
    return DrawGrid1.Row();
}
void TPageForm::RepaintDrawGrid1() {
    DrawGrid1.Invalidate();
}

void TPageForm::SetInstructionCaption(const std::string& text) {
    Instruction.SetCaption(text);
}
void TPageForm::SetModeBtnCaption(const std::string& text) {
    ModeBtn.SetCaption(text);
}
void TPageForm::SetMovesLblVisible(bool visible) {
    MovesLbl.SetVisible(visible);
}
void TPageForm::SetMovesLblCaption(const std::string& text) {
    MovesLbl.SetCaption(text);
}

void TPageForm::ClearListBox1() {
    ListBox1.Clear();
}
void TPageForm::AddListBox1Line(const std::string& line) {
    ListBox1.Add(line);
}
std::int32_t TPageForm::ListBox1Count() {
    return ListBox1.Count();
}
void TPageForm::SelectListBox1Line(std::int32_t index) {
    ListBox1.Select(index);
}

void TPageForm::ShowMessage(const std::string& text) {
    PageMessage(Title.c_str(), text.c_str());
    // The box opening over the window makes the window paint anew, as an uncovered window
    // does on the desktop: the grid shows the board as it stands meanwhile.
    DrawGrid1.Uncover();
    // The box's own loop: the window is painted but takes no input. Only the ends of a held
    // press still reach their control, so that nothing stays held once the box is gone.
    std::array<std::int32_t, 5> event{};
    for (;;) {
        DrawGrid1.Paint();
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
    DrawGrid1.Paint();
    // The replay has moved since: the tab keeps the game as it stands between two steps.
    GameChanged = true;
    KeepGame();
    // One turn of the browser's own loop, in which it paints.
    emscripten_sleep(0);
}

void TPageForm::Sleep(std::int32_t milliseconds) {
    emscripten_sleep(static_cast<unsigned>(std::max(milliseconds, std::int32_t{0})));
}
