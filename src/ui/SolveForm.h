// The second form, created at start-up and never shown.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// A second form that start-up creates and nothing ever shows.
class TSolveForm : public QWidget {
    Q_OBJECT
public:
    explicit TSolveForm(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
};

extern TSolveForm* SolveForm;
