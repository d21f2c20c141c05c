// Qt's own texts in the game's language: the edit menus of the text boxes and the names of
// keys ("Strg+Z" in German), from Qt's catalogues (Debian's qt6-translations-l10n).
#pragma once

#include <QTranslator>

#include <string>

class TQtTranslations {
public:
    // Installs Qt's catalogue of `language` ("de", "pt_BR") on the application, which must
    // exist, when Qt has one; English, an empty language, needs none.
    explicit TQtTranslations(const std::string& language);
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations&) = delete;
    TQtTranslations& operator=(const TQtTranslations&) = delete;

    bool Installed() const { return InstalledOne; }

private:
    QTranslator Translator;
    bool InstalledOne = false;
};
