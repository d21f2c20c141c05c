// The spin button that a screen reader hears for an integer spin box.
#include "SpinBoxAccessible.h"

#include "IntSpinBox.h"

#include <QLineEdit>

#include <cstdint>
#include <limits>

namespace {

QAccessibleInterface* SpinBoxFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(TIntSpinBox::staticMetaObject.className())) {
        return nullptr;
    }
    auto* box = qobject_cast<TIntSpinBox*>(object);
    // Qt's accessibility cache takes the interface and deletes it with the box.
    return box ? new TSpinBoxAccessible(box) : nullptr;
}

} // namespace

TSpinBoxAccessible::TSpinBoxAccessible(TIntSpinBox* box)
    : QAccessibleWidget(box, QAccessible::SpinBox) {}

TIntSpinBox* TSpinBoxAccessible::Box() const {
    return static_cast<TIntSpinBox*>(widget());
}

QString TSpinBoxAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return Box()->Text();
    }
    return QAccessibleWidget::text(type);
}

void* TSpinBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
    case QAccessible::EditableTextInterface:
        // The text is the edit's: its own interface reads and edits it, cursor and all.
        if (auto* edit = Box()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (QAccessibleInterface* editInterface = QAccessible::queryAccessibleInterface(edit)) {
                return editInterface->interface_cast(type);
            }
        }
        return nullptr;
    default:
        return QAccessibleWidget::interface_cast(type);
    }
}

QVariant TSpinBoxAccessible::currentValue() const {
    return Box()->Value();
}

void TSpinBoxAccessible::setCurrentValue(const QVariant& value) {
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) {
        return;
    }
    // A value beyond 32 bits is written as the nearer limit, which the bounds then hold.
    constexpr qlonglong Low = std::numeric_limits<std::int32_t>::min();
    constexpr qlonglong High = std::numeric_limits<std::int32_t>::max();
    Box()->SetValue(static_cast<std::int32_t>(number < Low ? Low : number > High ? High : number));
}

QVariant TSpinBoxAccessible::maximumValue() const {
    const TIntSpinBox* box = Box();
    return box->MinValue() == box->MaxValue() ? std::numeric_limits<std::int32_t>::max()
                                              : box->MaxValue();
}

QVariant TSpinBoxAccessible::minimumValue() const {
    const TIntSpinBox* box = Box();
    return box->MinValue() == box->MaxValue() ? std::numeric_limits<std::int32_t>::min()
                                              : box->MinValue();
}

QVariant TSpinBoxAccessible::minimumStepSize() const {
    return Box()->Increment();
}

void InstallSpinBoxAccessibleFactory() {
    // Qt keeps a list of factories; one entry is enough.
    static const bool Installed = [] {
        QAccessible::installFactory(SpinBoxFactory);
        return true;
    }();
    (void)Installed;
}
