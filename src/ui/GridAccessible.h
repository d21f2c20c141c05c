// The board grid for screen readers: a table of named cells that press like clicks.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include <cstdint>
#include <map>
#include <utility>

class QAccessibleTableModelChangeEvent;
class TDrawGrid;

// What a screen reader is told of a TDrawGrid: a table whose cells are its cells, in reading
// order, each named by its place and the text the grid's owner gives it, and each pressed as a
// click on it would be.
//
// Qt's accessibility cache owns this interface (it is made by the factory below) and the cell
// interfaces it registers; the table drops its cells when the grid's size changes and when it
// is itself deleted with the grid.
class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TGridAccessible(TDrawGrid* Grid);
    ~TGridAccessible() override;

    TGridAccessible(const TGridAccessible&) = delete;
    TGridAccessible& operator=(const TGridAccessible&) = delete;

    TDrawGrid* Grid() const;
    // The cell's interface, made and registered on first use; nullptr outside the grid.
    QAccessibleInterface* Cell(std::int32_t ACol, std::int32_t ARow) const;

    // QAccessibleInterface
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int Row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int Row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The player cannot select cells, so neither can a screen reader.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    void DropCells() const;

    // Registered cells by column and row. Keyed by place rather than by index, so that a cell
    // that outlives a size change still answers for the place it was made for.
    mutable std::map<std::pair<std::int32_t, std::int32_t>, QAccessible::Id> CellIds;
};

// Makes Qt describe every TDrawGrid with TGridAccessible. Install it before any grid is asked
// for its interface, since Qt keeps the first one it makes for a widget. Installing it again
// changes nothing.
void InstallGridAccessibleFactory();
