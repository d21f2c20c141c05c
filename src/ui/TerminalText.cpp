// The locale's character set through the C library, which setlocale has set from the
// environment; Qt takes every 8-bit text on Unix as UTF-8.
#include "TerminalText.h"

#include <QList>

#include <langinfo.h>

#include <array>
#include <climits>
#include <cstring>
#include <cwchar>

namespace {

// Whether the locale's bytes pass as UTF-8: its own set, or the C locale's ASCII.
bool PassesAsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0;
}

} // namespace

QByteArray ToTerminal(const QString& text) {
    if (PassesAsUtf8()) {
        return text.toUtf8();
    }
    QByteArray bytes;
    std::array<char, MB_LEN_MAX> buffer{};
    std::mbstate_t state{};
    for (const char32_t character : text.toUcs4()) {
        const std::size_t length =
            std::wcrtomb(buffer.data(), static_cast<wchar_t>(character), &state);
        if (length == static_cast<std::size_t>(-1)) {
            bytes += '?';
            state = std::mbstate_t{};
        } else {
            bytes.append(buffer.data(), static_cast<qsizetype>(length));
        }
    }
    return bytes;
}

QString FromTerminal(const char* bytes) {
    if (PassesAsUtf8()) {
        return QString::fromUtf8(bytes);
    }
    QString text;
    std::mbstate_t state{};
    std::size_t left = std::strlen(bytes);
    while (left > 0) {
        wchar_t character = 0;
        const std::size_t length = std::mbrtowc(&character, bytes, left, &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) ||
            length == 0) {
            // A byte that starts no character, or one cut off at the end.
            text += QChar::ReplacementCharacter;
            state = std::mbstate_t{};
            ++bytes;
            --left;
            continue;
        }
        const auto code = static_cast<char32_t>(character);
        text += QString::fromUcs4(&code, 1);
        bytes += length;
        left -= length;
    }
    return text;
}
