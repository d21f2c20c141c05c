// A push button that Space and Enter both click.
#pragma once

#include <QPushButton>

// A push button that Space and Enter both click while it has the focus. Qt's own button
// clicks on Enter only when it is a dialog's default, which these never are.
class TPushButton : public QPushButton {
    Q_OBJECT
public:
    TPushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
