// The windows' sans-serif font.
#pragma once

#include <QFont>

// The sans-serif of the windows at the given pixel height.
QFont WindowFont(int pixelSize, bool bold = false);
