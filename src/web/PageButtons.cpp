// The page's buttons, and the window's undo and redo: each a command of the game.
#include "PageButtons.h"

#include "PageEvents.h"
#include "WindowLayout.h"

TPageButtons::TCommand TPageButtons::Command(const std::int32_t* event) {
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
    default:
        break;
    }
    return nullptr;
}
