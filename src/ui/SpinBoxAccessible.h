// What a screen reader is told of an integer spin box: a spin button with a value.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

class TIntSpinBox;

// A TIntSpinBox as a spin button: its accessible name, its text read and edited through its
// line edit, and its value with the bounds. A box without bounds (MinValue() equal to
// MaxValue()) reports the 32-bit limits, the widest values it can hold.
//
// Qt's accessibility cache owns this interface; the factory below makes it.
class TSpinBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TSpinBoxAccessible(TIntSpinBox* box);

    TIntSpinBox* Box() const;

    // QAccessibleInterface
    QString text(QAccessible::Text type) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    // Writes as the game writes the box: brought to the nearer bound.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;
};

// Makes Qt describe every TIntSpinBox with TSpinBoxAccessible. Every box installs it when it is
// made, before anything can ask for its interface; installing it again changes nothing.
void InstallSpinBoxAccessibleFactory();
