// The modal message box and the application title it carries.
#pragma once

#include <QString>

// The application's title, which message boxes carry as their caption: the executable's
// file name without its extension, its first letter kept and the rest in lower case.
QString ApplicationTitle(const QString& executablePath);

// A modal box centred on the screen with the text, no icon, no sound and one "OK" button
// that Enter, Space, Esc and the close box all end. Returns once it has closed.
void ShowMessage(const QString& text);
