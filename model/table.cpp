#include "model/table.h"

bool Table::operator==(const Table &other) const
{
    return cells == other.cells && names == other.names && deductions == other.deductions &&
           teamCount == other.teamCount && gamesPerTeam == other.gamesPerTeam &&
           priority == other.priority && tournament == other.tournament;
}

QString rowDescription(int row, const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("строка %1 (команда без названия)").arg(row);
    return QStringLiteral("строка %1 («%2»)").arg(row).arg(name);
}
