// The window reads its texts from gettext as UTF-8 whatever the locale's character set: in
// de_DE.ISO-8859-1 every caption, name and entry reads exactly as the German catalogue, read by
// the game's own reader, has it.
#include "Catalogue.h"
#include "Form1.h"
#include "GettextTranslations.h"
#include "Translation.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using TNamedTexts = std::vector<std::pair<std::string, QString>>;

// Every text a new window shows, names for a screen reader or offers in its menu.
TNamedTexts TextsOfANewWindow() {
    const TForm1 form;
    TNamedTexts texts{{"title", form.windowTitle()}};
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        const std::string name =
            widget->objectName().toStdString() + " (" + widget->metaObject()->className() + ")";
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts.emplace_back(name, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts.emplace_back(name, button->text());
        } else if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) {
            texts.emplace_back(name, edit->toPlainText());
        }
        if (!widget->accessibleName().isEmpty()) {
            texts.emplace_back(name + " name", widget->accessibleName());
        }
    }
    for (const QAction* action : form.findChildren<QAction*>()) {
        texts.emplace_back("menu entry", action->text());
    }
    return texts;
}

std::optional<TCatalogue> ReadCatalogue(const std::string& language) {
    std::ifstream in(std::filesystem::path(OBVERSO_CATALOGUE_DIR) / (language + ".cat"),
                     std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return TCatalogue::Read(bytes);
}

TEST(LocaleCharsetTest, InALatin1LocaleTheWindowShowsTheGermanTextsExactly) {
    ::setenv("LC_ALL", "de_DE.ISO-8859-1", 1);
    ::unsetenv("LANGUAGE");
    const TGettextTranslations gettext(OBVERSO_LOCALE_DIR);
    ASSERT_STREQ(nl_langinfo(CODESET), "ISO-8859-1")
        << "the locale de_DE.ISO-8859-1 is missing (Debian's locales-all)";
    Translation::Use(&gettext);
    const TNamedTexts shown = TextsOfANewWindow();

    const std::optional<TCatalogue> german = ReadCatalogue("de");
    ASSERT_TRUE(german) << "the German catalogue does not read";
    Translation::Use(&*german);
    const TNamedTexts wanted = TextsOfANewWindow();
    Translation::Use(nullptr);
    std::setlocale(LC_ALL, "C");

    ASSERT_EQ(shown.size(), wanted.size());
    bool umlauts = false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].second.toStdString(), wanted[i].second.toStdString()) << shown[i].first;
        for (const QChar c : wanted[i].second) {
            umlauts = umlauts || c == QChar(0xe4) || c == QChar(0xf6) || c == QChar(0xfc) ||
                      c == QChar(0xdf);
        }
    }
    EXPECT_TRUE(umlauts) << "no German text of the window holds an umlaut to check";
}

} // namespace
