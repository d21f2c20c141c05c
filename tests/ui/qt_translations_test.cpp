// Qt's own texts in the game's language: with the environment asking for German, gettext picks
// the game's German catalogue, and Qt's German catalogue follows it, so that the help box's and
// the spin boxes' edit menus and the key names of the game's menu read German. Qt's popup
// menus are not on the accessibility bus, so the menus are read as objects, unshown.
#include "Form1.h"
#include "GettextTranslations.h"
#include "IntSpinBox.h"
#include "QtTranslations.h"
#include "Translation.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// An edit menu's entries as the player reads them: no mnemonic '&', no key after the tab.
QStringList EntryWords(const QMenu& menu) {
    QStringList words;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            words.append(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
        }
    }
    return words;
}

class QtTranslationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
            unsetenv(name);
        }
        setenv("LANG", "de_DE.UTF-8", 1);
        Gettext.emplace(OBVERSO_LOCALE_DIR);
        Translation::Use(&*Gettext);
    }
    void TearDown() override {
        Translation::Use(nullptr);
        Qt.reset();
    }

    std::optional<TGettextTranslations> Gettext;
    std::optional<TQtTranslations> Qt;
};

TEST_F(QtTranslationsTest, EditMenusAndKeyNamesReadGerman) {
    ASSERT_EQ(Gettext->Language(), "de");
    const QKeySequence undo(::Qt::CTRL | ::Qt::Key_Z);
    // English until Qt's catalogue is in: what the program showed before.
    EXPECT_EQ(undo.toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Z"));
    Qt.emplace(Gettext->Language());
    ASSERT_TRUE(Qt->Installed()) << "no qtbase_de.qm in Qt's translations folder";
    EXPECT_EQ(undo.toString(QKeySequence::NativeText), QStringLiteral("Strg+Z"));

    TForm1 form;
    // The game's menu: its own words from the game's catalogue, Qt's key names from Qt's.
    const auto* menu = form.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        entries.append(action->text());
    }
    EXPECT_EQ(entries.join(QLatin1String(" | ")).toStdString(),
              "Rückgängig\tStrg+Z | Wiederholen\tStrg+Y | Spielfeld kopieren\tStrg+C | "
              "Spielfeld aus der Zwischenablage öffnen\tStrg+V");

    // The help box's edit menu and a spin box's, as Qt builds them for a right-click.
    const std::unique_ptr<QMenu> help(form.Memo1->createStandardContextMenu());
    const QStringList helpWords = EntryWords(*help);
    auto* edit = form.SizeEdit->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const std::unique_ptr<QMenu> spin(edit->createStandardContextMenu());
    const QStringList spinWords = EntryWords(*spin);
    for (const QString& german :
         {QStringLiteral("Rückgängig"), QStringLiteral("Wiederherstellen"),
          QStringLiteral("Ausschneiden"), QStringLiteral("Kopieren"), QStringLiteral("Einfügen"),
          QStringLiteral("Löschen"), QStringLiteral("Alles auswählen")}) {
        EXPECT_TRUE(helpWords.contains(german))
            << german.toStdString() << " not in the help "
            << helpWords.join(QLatin1String(", ")).toStdString();
        EXPECT_TRUE(spinWords.contains(german))
            << german.toStdString() << " not in the spin box's "
            << spinWords.join(QLatin1String(", ")).toStdString();
    }
    // The keys in those menus are Qt's German names too.
    for (const QMenu* edits : {help.get(), spin.get()}) {
        for (const QAction* action : edits->actions()) {
            EXPECT_FALSE(action->text().contains(QLatin1String("Ctrl")))
                << action->text().toStdString();
        }
    }
}

} // namespace
