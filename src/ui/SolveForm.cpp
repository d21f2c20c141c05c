// The second form, created at start-up and never shown.
#include "SolveForm.h"

#include "WindowFont.h"

#include <QPlainTextEdit>
#include <QPushButton>

TSolveForm* SolveForm = nullptr;

TSolveForm::TSolveForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("SolveForm"));
    setGeometry(251, 151, 696, 480);
    setFont(WindowFont(11));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(16, 264, 75, 25);
    Memo1 = new QPlainTextEdit(QStringLiteral("Memo1"), this);
    Memo1->setGeometry(16, 32, 241, 209);
    setTabOrder(Button1, Memo1);
}
