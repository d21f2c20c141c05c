// Text to and from the terminal in the locale's own character set: a terminal set to
// ISO-8859-1 shows the umlauts of a German message only as ISO-8859-1 bytes.
#pragma once

#include <QByteArray>
#include <QString>

// The text as the locale's character set writes it; a character that set lacks is a '?'. In
// a UTF-8 locale, and in the C locale, whose terminal takes bytes as they come, it is UTF-8.
QByteArray ToTerminal(const QString& text);
// An argument as the locale's character set reads it; a byte that reads as no character is
// U+FFFD. UTF-8 in a UTF-8 locale and in the C locale.
QString FromTerminal(const char* bytes);
