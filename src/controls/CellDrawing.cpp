// How one cell of the board is drawn: a green ground and a disc showing the token's side.
#include "CellDrawing.h"

void DrawTokenCell(TCanvas& canvas, const TCellRect& Rect, char side) {
    canvas.SetBrushColor(clGreen);
    canvas.FillRect(Rect);
    // The grid and the board are kept the same size; a cell without a token stays green.
    if (side != 'W' && side != 'B') {
        return;
    }
    canvas.SetBrushColor(side == 'W' ? clWhite : clBlack);
    canvas.Ellipse(Rect);
}
