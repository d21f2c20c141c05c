// The game's message box and the application title it carries as its caption.
#include "MessageBox.h"

#include "ApplicationTitle.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>

#include <string>

namespace {

// A QMessageBox that opens centred on its screen, with no icon on its buttons.
class TMessageBox : public QMessageBox {
protected:
    void showEvent(QShowEvent* event) override {
        // QMessageBox sizes itself here, after QDialog has already placed it for a smaller
        // size; it is placed again once its size is final, before it is mapped.
        QMessageBox::showEvent(event);
        // Styles with button icons put one on each standard button when it is made.
        for (QAbstractButton* button : buttons()) {
            button->setIcon(QIcon());
        }
        CentreOnScreen();
    }

    // The layout may still change the size once shown; the box stays centred.
    void resizeEvent(QResizeEvent* event) override {
        QMessageBox::resizeEvent(event);
        if (isVisible()) {
            CentreOnScreen();
        }
    }

private:
    void CentreOnScreen() {
        const QScreen* screen = this->screen();
        if (screen == nullptr) {
            return;
        }
        const QRect frame = frameGeometry();
        QRect centred = frame;
        centred.moveCenter(screen->availableGeometry().center());
        // move() places the frame's top left corner.
        move(centred.topLeft());
    }
};

} // namespace

// The title in the language in use, where its translators give it another.
QString ApplicationTitle(const QString& executablePath) {
    const std::string title = ::ApplicationTitle(executablePath.toStdString());
    return QString::fromUtf8(Tr(title.c_str()));
}

void ShowMessage(const QString& text) {
    TMessageBox box;
    box.setWindowTitle(ApplicationTitle(QCoreApplication::applicationFilePath()));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // The button's own text, in the game's language rather than Qt's.
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    ok->setText(QString::fromUtf8(Tr(WindowTexts::MessageOk)));
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // Without a parent the dialog blocks every window of the program.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
