#pragma once

#include "model/crosstable.h"

#include <QAbstractTableModel>

// The cross table as a grid a table view shows: a row and a column for each
// team, then the games and the points. The row headers are the teams'
// numbers and names, the column headers their numbers, and a screen reader
// hears the teams' names in both; the diagonal is shaded.
class CrossTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setCrossTable(const CrossTable &cross);
    const CrossTable &crossTable() const { return m_cross; }
    // The teams' cells as the grid shows them ("2:1, 0:0"), row by row.
    const QStringList &cellTexts() const { return m_cells; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    CrossTable m_cross;
    // Joined once for each cross table: a cell is asked for its text each
    // time it is drawn.
    QStringList m_cells;
};
