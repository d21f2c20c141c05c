// The message box as the game shows it: its caption, its one button, and where it opens.
#include "MessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Generous: the X server of a busy machine maps a window late.
constexpr int ExposeMilliseconds = 30000;

// Shows `text` and runs `check` on the box once it is open, then closes it by its OK button.
// A box that the checks left open is closed long after, so the test fails instead of hanging.
void WhileOpen(const QString& text, const std::function<void(QMessageBox&)>& check) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTimer::singleShot(2 * ExposeMilliseconds, box, [box] { box->close(); });
        seen = true;
        if (!QTest::qWaitForWindowExposed(box, ExposeMilliseconds)) {
            ADD_FAILURE() << "the box was not shown within " << ExposeMilliseconds << " ms";
            box->close();
            return;
        }
        check(*box);
        if (!box->buttons().isEmpty()) {
            box->buttons().front()->click();
        }
    });
    ShowMessage(text);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(MessageBox, OneOkButtonWithoutIconsThatIsDefaultAndEscapeAtOnce) {
    WhileOpen("No solution found", [](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), ApplicationTitle(QCoreApplication::applicationFilePath()));
        EXPECT_EQ(box.text(), "No solution found");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_TRUE(box.iconPixmap().isNull());
        EXPECT_TRUE(box.isModal());
        ASSERT_EQ(box.buttons().size(), 1);
        QAbstractButton* ok = box.buttons().front();
        EXPECT_EQ(ok->text().remove('&'), "OK");
        EXPECT_TRUE(ok->icon().isNull());
        EXPECT_EQ(box.defaultButton(), ok);
        EXPECT_EQ(box.escapeButton(), ok);
    });
}

TEST(MessageBox, OpensCentredOnTheScreen) {
    for (const QString& text : {QStringLiteral("No solution found"),
                                QStringLiteral("Only 16 moves found."), QString(300, u'x')}) {
        SCOPED_TRACE(text.left(20).toStdString());
        WhileOpen(text, [](QMessageBox& box) {
            // The X server tells each change of the box's place and size as it carries it out,
            // and the window takes each as it comes, a late one too: for a moment the box
            // seems to be where it was. The place counts once the X server has told all.
            QRect last;
            const bool settled = QTest::qWaitFor(
                [&] {
                    QGuiApplication::sync();
                    const QRect now = box.frameGeometry();
                    return std::exchange(last, now) == now;
                },
                ExposeMilliseconds);
            EXPECT_TRUE(settled) << "the box still moved after " << ExposeMilliseconds << " ms";
            const QPoint screenCentre = box.screen()->availableGeometry().center();
            const QPoint offset = box.frameGeometry().center() - screenCentre;
            EXPECT_LE(offset.manhattanLength(), 1)
                << "the box's centre lies " << offset.x() << ", " << offset.y()
                << " from the screen's; its frame is " << box.frameGeometry().x() << ", "
                << box.frameGeometry().y() << ", " << box.frameGeometry().width() << " x "
                << box.frameGeometry().height();
        });
    }
}

} // namespace
