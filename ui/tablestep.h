#pragma once

#include "model/table.h"

#include <QUndoCommand>

#include <functional>

// The table as the main window shows it: the snapshot of its controls and the
// number of rows shown, which the team count sets only when it is applied.
struct ShownTable {
    Table table;
    int rows = kRows;

    bool operator==(const ShownTable &other) const
    {
        return rows == other.rows && table == other.table;
    }
    bool operator!=(const ShownTable &other) const { return !(*this == other); }
};

// One change to the table that "Правка" can take back: the table before and
// after it, each written back whole by the main window.
class TableStep : public QUndoCommand {
public:
    using Show = std::function<void(const ShownTable &)>;

    TableStep(const QString &what, ShownTable before, ShownTable after, Show show);

    void undo() override;
    void redo() override;

private:
    ShownTable m_before;
    ShownTable m_after;
    Show m_show;
};
