// The status bar: one fixed line centred across the whole bar, on an opaque ground.
#include "StatusBar.h"

#include <QLabel>
#include <QResizeEvent>

TStatusBar::TStatusBar(const QString& text, QWidget* parent) : QStatusBar(parent) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setSizeGripEnabled(true);
    Panel = new QLabel(text, this);
    Panel->setAlignment(Qt::AlignCenter);
    Panel->setTextFormat(Qt::PlainText);
    // The grip stays above the panel, so it keeps its own pointer and its own painting.
    Panel->lower();
}

void TStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    Panel->setGeometry(rect());
}
