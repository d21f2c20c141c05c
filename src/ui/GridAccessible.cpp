#include "GridAccessible.h"

#include "DrawGrid.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>

namespace {

// One cell of the grid. It holds no copy of what the cell shows: every answer is read from the
// grid when asked, so a cell stays right however often the board turns.
class TGridCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
public:
    TGridCellAccessible(TDrawGrid* Grid, std::int32_t ACol, std::int32_t ARow)
        : Grid(Grid), Col(ACol), Row(ARow) {}

    // QAccessibleInterface
    bool isValid() const override {
        return Grid && Col < Grid->ColCount() && Row < Grid->RowCount();
    }
    // No object of its own: the cache would otherwise file the cell under the grid.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Grid ? Grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return Grid ? QAccessible::queryAccessibleInterface(Grid.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text Type) const override {
        if (Type != QAccessible::Name || !isValid()) {
            return {};
        }
        return GridCellName(Col, Row, Grid->OnCellText ? Grid->OnCellText(Col, Row) : QString());
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const TCellRect Cell = Grid->CellRect(Col, Row);
        const QPoint TopLeft =
            Grid->mapToGlobal(Grid->ClientRect().topLeft() + QPoint(Cell.Left, Cell.Top));
        return QRect(TopLeft, QSize(Cell.Width(), Cell.Height()));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State State;
        if (!isValid()) {
            State.invalid = true;
            return State;
        }
        State.focusable = true;
        State.invisible = !Grid->isVisible();
        State.disabled = !Grid->isEnabled();
        // No cell is marked on screen; the current one is what the keys move from.
        State.focused = Grid->hasFocus() && Grid->Col() == Col && Grid->Row() == Row;
        return State;
    }

    void* interface_cast(QAccessible::InterfaceType Type) override {
        switch (Type) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        default:
            return nullptr;
        }
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return Col; }
    int rowIndex() const override { return Row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface: a press is a left click on the cell, and only where a click
    // could land.
    QStringList actionNames() const override {
        return CanClick() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& ActionName) override {
        if (ActionName == pressAction() && CanClick()) {
            Grid->PickCell(Col, Row);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const TDrawGrid* Owner() const { return Grid.data(); }

private:
    // A click reaches the grid only while it is shown and enabled and no modal window of
    // another stands in front of it.
    bool CanClick() const {
        if (!isValid() || !Grid->isVisible() || !Grid->isEnabled()) {
            return false;
        }
        const QWidget* Modal = QApplication::activeModalWidget();
        return Modal == nullptr || Modal->isAncestorOf(Grid);
    }

    QPointer<TDrawGrid> Grid;
    const std::int32_t Col;
    const std::int32_t Row;
};

QAccessibleInterface* GridFactory(const QString& ClassName, QObject* Object) {
    if (ClassName != QLatin1String(TDrawGrid::staticMetaObject.className())) {
        return nullptr;
    }
    auto* Grid = qobject_cast<TDrawGrid*>(Object);
    // Qt's accessibility cache takes the interface and deletes it with the grid.
    return Grid ? new TGridAccessible(Grid) : nullptr;
}

} // namespace

QString GridCellName(std::int32_t ACol, std::int32_t ARow, const QString& Text) {
    const QString Place = QStringLiteral("Column %1, row %2").arg(ACol + 1).arg(ARow + 1);
    return Text.isEmpty() ? Place : Place + QStringLiteral(": ") + Text;
}

TGridAccessible::TGridAccessible(TDrawGrid* Grid) : QAccessibleWidget(Grid, QAccessible::Table) {}

TGridAccessible::~TGridAccessible() {
    DropCells();
}

TDrawGrid* TGridAccessible::Grid() const {
    return static_cast<TDrawGrid*>(widget());
}

QAccessibleInterface* TGridAccessible::Cell(std::int32_t ACol, std::int32_t ARow) const {
    const TDrawGrid* Owner = Grid();
    if (Owner == nullptr || ACol < 0 || ARow < 0 || ACol >= Owner->ColCount() ||
        ARow >= Owner->RowCount()) {
        return nullptr;
    }
    const auto Key = std::make_pair(ACol, ARow);
    if (const auto Found = CellIds.find(Key); Found != CellIds.end()) {
        if (QAccessibleInterface* Known = QAccessible::accessibleInterface(Found->second)) {
            return Known;
        }
        CellIds.erase(Found);
    }
    auto Made = std::make_unique<TGridCellAccessible>(Grid(), ACol, ARow);
    CellIds[Key] = QAccessible::registerAccessibleInterface(Made.get());
    // Registered: the cache owns it now, and DropCells deletes it through the cache.
    return Made.release();
}

void TGridAccessible::DropCells() const {
    // Moved out first: deleting an interface may lead Qt back into this table.
    const auto Ids = std::exchange(CellIds, {});
    for (const auto& [Place, Id] : Ids) {
        QAccessible::deleteAccessibleInterface(Id);
    }
}

int TGridAccessible::childCount() const {
    const TDrawGrid* Owner = Grid();
    return Owner ? Owner->ColCount() * Owner->RowCount() : 0;
}

QAccessibleInterface* TGridAccessible::child(int Index) const {
    const TDrawGrid* Owner = Grid();
    if (Owner == nullptr || Index < 0 || Index >= childCount()) {
        return nullptr;
    }
    return Cell(Index % Owner->ColCount(), Index / Owner->ColCount());
}

int TGridAccessible::indexOfChild(const QAccessibleInterface* Child) const {
    const auto* Cell = dynamic_cast<const TGridCellAccessible*>(Child);
    const TDrawGrid* Owner = Grid();
    if (Cell == nullptr || Owner == nullptr || Cell->Owner() != Owner || !Cell->isValid()) {
        return -1;
    }
    return Cell->rowIndex() * Owner->ColCount() + Cell->columnIndex();
}

QAccessibleInterface* TGridAccessible::childAt(int X, int Y) const {
    const TDrawGrid* Owner = Grid();
    if (Owner == nullptr) {
        return nullptr;
    }
    const QPoint Client = Owner->mapFromGlobal(QPoint(X, Y)) - Owner->ClientRect().topLeft();
    const std::optional<TGridCoord> At = Owner->CellAt(Client);
    return At ? Cell(At->Col, At->Row) : nullptr;
}

QAccessibleInterface* TGridAccessible::focusChild() const {
    const TDrawGrid* Owner = Grid();
    return Owner && Owner->hasFocus() ? Cell(Owner->Col(), Owner->Row()) : nullptr;
}

void* TGridAccessible::interface_cast(QAccessible::InterfaceType Type) {
    if (Type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(Type);
}

QAccessibleInterface* TGridAccessible::cellAt(int Row, int Column) const {
    return Cell(Column, Row);
}

QString TGridAccessible::columnDescription(int Column) const {
    return QStringLiteral("Column %1").arg(Column + 1);
}

QString TGridAccessible::rowDescription(int Row) const {
    return QStringLiteral("Row %1").arg(Row + 1);
}

int TGridAccessible::columnCount() const {
    const TDrawGrid* Owner = Grid();
    return Owner ? Owner->ColCount() : 0;
}

int TGridAccessible::rowCount() const {
    const TDrawGrid* Owner = Grid();
    return Owner ? Owner->RowCount() : 0;
}

void TGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // The grid only ever resets its whole size; the cells made for the old one go.
    DropCells();
}

void InstallGridAccessibleFactory() {
    // Qt keeps a list of factories; one entry is enough.
    static const bool Installed = [] {
        QAccessible::installFactory(GridFactory);
        return true;
    }();
    (void)Installed;
}
