#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TQtTranslations::TQtTranslations(const std::string& language) {
    // qtbase holds every text of the widgets the window uses; "pt_BR" falls back to "pt".
    InstalledOne = !language.empty() &&
                   Translator.load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                   QCoreApplication::installTranslator(&Translator);
}

TQtTranslations::~TQtTranslations() {
    if (InstalledOne) {
        QCoreApplication::removeTranslator(&Translator);
    }
}
