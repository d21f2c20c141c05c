// The board grid for screen readers: a table of named cells that press like clicks.
#include "GridAccessible.h"

#include "DrawGrid.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>
#include <string>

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

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !isValid()) {
            return {};
        }
        return QString::fromStdString(WindowTexts::GridCellName(
            Col, Row, Grid->OnCellText ? Grid->OnCellText(Col, Row) : std::string()));
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const TCellRect cell = Grid->Model().CellRect(Col, Row);
        const QPoint topLeft =
            Grid->mapToGlobal(Grid->ClientRect().topLeft() + QPoint(cell.Left, cell.Top));
        return QRect(topLeft, QSize(cell.Width(), cell.Height()));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.invisible = !Grid->isVisible();
        state.disabled = !Grid->isEnabled();
        // No cell is marked on screen; the current one is what the keys move from.
        state.focused = Grid->hasFocus() && Grid->Col() == Col && Grid->Row() == Row;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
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
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && CanClick()) {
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
        const QWidget* modal = QApplication::activeModalWidget();
        return modal == nullptr || modal->isAncestorOf(Grid);
    }

    QPointer<TDrawGrid> Grid;
    const std::int32_t Col;
    const std::int32_t Row;
};

QAccessibleInterface* GridFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(TDrawGrid::staticMetaObject.className())) {
        return nullptr;
    }
    auto* grid = qobject_cast<TDrawGrid*>(object);
    // Qt's accessibility cache takes the interface and deletes it with the grid.
    return grid ? new TGridAccessible(grid) : nullptr;
}

} // namespace

TGridAccessible::TGridAccessible(TDrawGrid* Grid) : QAccessibleWidget(Grid, QAccessible::Table) {}

TGridAccessible::~TGridAccessible() {
    DropCells();
}

TDrawGrid* TGridAccessible::Grid() const {
    return static_cast<TDrawGrid*>(widget());
}

QAccessibleInterface* TGridAccessible::Cell(std::int32_t ACol, std::int32_t ARow) const {
    const TDrawGrid* owner = Grid();
    if (owner == nullptr || ACol < 0 || ARow < 0 || ACol >= owner->ColCount() ||
        ARow >= owner->RowCount()) {
        return nullptr;
    }
    const auto key = std::make_pair(ACol, ARow);
    if (const auto found = CellIds.find(key); found != CellIds.end()) {
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(found->second)) {
            return known;
        }
        CellIds.erase(found);
    }
    auto made = std::make_unique<TGridCellAccessible>(Grid(), ACol, ARow);
    CellIds[key] = QAccessible::registerAccessibleInterface(made.get());
    // Registered: the cache owns it now, and DropCells deletes it through the cache.
    return made.release();
}

void TGridAccessible::DropCells() const {
    // Moved out first: deleting an interface may lead Qt back into this table.
    const auto ids = std::exchange(CellIds, {});
    for (const auto& [Place, Id] : ids) {
        QAccessible::deleteAccessibleInterface(Id);
    }
}

int TGridAccessible::childCount() const {
    const TDrawGrid* owner = Grid();
    return owner ? owner->ColCount() * owner->RowCount() : 0;
}

QAccessibleInterface* TGridAccessible::child(int index) const {
    const TDrawGrid* owner = Grid();
    if (owner == nullptr || index < 0 || index >= childCount()) {
        return nullptr;
    }
    return Cell(index % owner->ColCount(), index / owner->ColCount());
}

int TGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const TGridCellAccessible*>(child);
    const TDrawGrid* owner = Grid();
    if (cell == nullptr || owner == nullptr || cell->Owner() != owner || !cell->isValid()) {
        return -1;
    }
    return cell->rowIndex() * owner->ColCount() + cell->columnIndex();
}

QAccessibleInterface* TGridAccessible::childAt(int x, int y) const {
    const TDrawGrid* owner = Grid();
    if (owner == nullptr) {
        return nullptr;
    }
    const QPoint client = owner->mapFromGlobal(QPoint(x, y)) - owner->ClientRect().topLeft();
    const std::optional<TGridCoord> at = owner->Model().CellAt(TGridPoint{client.x(), client.y()});
    return at ? Cell(at->Col, at->Row) : nullptr;
}

QAccessibleInterface* TGridAccessible::focusChild() const {
    const TDrawGrid* owner = Grid();
    return owner && owner->hasFocus() ? Cell(owner->Col(), owner->Row()) : nullptr;
}

void* TGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* TGridAccessible::cellAt(int Row, int column) const {
    return Cell(column, Row);
}

QString TGridAccessible::columnDescription(int column) const {
    return QString::fromStdString(WindowTexts::HeaderName(WindowTexts::ColumnHeader, column));
}

QString TGridAccessible::rowDescription(int Row) const {
    return QString::fromStdString(WindowTexts::HeaderName(WindowTexts::RowHeader, Row));
}

int TGridAccessible::columnCount() const {
    const TDrawGrid* owner = Grid();
    return owner ? owner->ColCount() : 0;
}

int TGridAccessible::rowCount() const {
    const TDrawGrid* owner = Grid();
    return owner ? owner->RowCount() : 0;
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
