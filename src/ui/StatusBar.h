// The status bar: one fixed line centred across the whole bar, on an opaque ground.
#pragma once

#include <QStatusBar>

class QLabel;

// A status bar with one panel that spans the bar from edge to edge, so its line is centred
// in the whole bar and not in the part left of the size grip. The bar fills its own ground:
// in a window smaller than its layout it lies over other controls and must hide them.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(const QString& text, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Not in the bar's layout, which would end it at the grip; it lies beneath the grip.
    QLabel* Panel = nullptr;
};
