// The colours a token shows on the board: its white side and its black side.
#pragma once

#include <QColor>

inline constexpr QRgb clWhite = qRgb(255, 255, 255);
inline constexpr QRgb clBlack = qRgb(0, 0, 0);
