// Sends the wheel over the window to the focused grid.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// While Target has the keyboard focus, sends it every wheel event over Target's window, so
// that the wheel works on Target wherever the pointer is in that window. Installs itself as
// an application-wide event filter for as long as it lives.
class TWheelForwarder : public QObject {
    Q_OBJECT

public:
    explicit TWheelForwarder(QWidget* target, QObject* parent = nullptr);
    ~TWheelForwarder() override;

    TWheelForwarder(const TWheelForwarder&) = delete;
    TWheelForwarder& operator=(const TWheelForwarder&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> Target;
};
