#include "ui/crosstablemodel.h"

#include "model/columns.h"
#include "model/table.h"

#include <QColor>

namespace {

const QColor kDiagonal(192, 192, 192);

} // namespace

void CrossTableModel::setCrossTable(const CrossTable &cross)
{
    beginResetModel();
    m_cross = cross;
    const int teams = m_cross.size();
    m_cells.clear();
    m_cells.reserve(qsizetype(teams) * teams);
    for (int row = 0; row < teams; ++row) {
        for (int column = 0; column < teams; ++column)
            m_cells << m_cross.cell(row, column);
    }
    endResetModel();
}

int CrossTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cross.size();
}

int CrossTableModel::columnCount(const QModelIndex &parent) const
{
    // The teams, then the games and the points.
    return parent.isValid() ? 0 : m_cross.size() + 2;
}

QVariant CrossTableModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    const int teams = m_cross.size();
    if (!index.isValid() || row >= teams || column >= teams + 2)
        return QVariant();
    const bool diagonal = row == column;
    switch (role) {
    case Qt::DisplayRole:
        if (column == teams)
            return m_cross.games.at(row);
        if (column == teams + 1)
            return m_cross.points.at(row);
        return diagonal ? QString() : m_cells.at(row * teams + column);
    case Qt::AccessibleTextRole:
        if (column >= teams || diagonal)
            return diagonal ? QStringLiteral("та же команда") : QVariant();
        return m_cross.resultsAt(row, column).isEmpty() ? QStringLiteral("матчей нет")
                                                        : m_cells.at(row * teams + column);
    case Qt::ToolTipRole:
        if (column >= teams || diagonal)
            return QVariant();
        return QStringLiteral("%1 – %2 (дома у первой): %3")
            .arg(m_cross.teams.at(row), m_cross.teams.at(column),
                 m_cross.resultsAt(row, column).isEmpty() ? QStringLiteral("матчей нет")
                                                          : m_cells.at(row * teams + column));
    case Qt::BackgroundRole:
        return diagonal ? QVariant(kDiagonal) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return QVariant();
    }
}

QVariant CrossTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int teams = m_cross.size();
    if (section < 0 || section >= (orientation == Qt::Horizontal ? teams + 2 : teams))
        return QVariant();
    if (orientation == Qt::Horizontal && section >= teams) {
        const bool games = section == teams;
        switch (role) {
        case Qt::DisplayRole:
            return columnLetter(games ? Games : Points);
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            return columnWord(games ? Games : Points);
        default:
            return QVariant();
        }
    }
    const QString &name = m_cross.teams.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return orientation == Qt::Horizontal ? QString::number(section + 1)
                                             : QStringLiteral("%1. %2").arg(section + 1).arg(name);
    case Qt::AccessibleTextRole:
        return name;
    case Qt::ToolTipRole:
        return QStringLiteral("%1. %2").arg(section + 1).arg(name);
    default:
        return QVariant();
    }
}
