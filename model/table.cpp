#include "model/table.h"

bool Table::operator==(const Table &other) const
{
    return cells == other.cells && names == other.names && deductions == other.deductions &&
           teamCount == other.teamCount && gamesPerTeam == other.gamesPerTeam &&
           priority == other.priority && tournament == other.tournament;
}

QString columnWord(int column)
{
    switch (column) {
    case Games:
        return QStringLiteral("игры");
    case Wins:
        return QStringLiteral("победы");
    case Draws:
        return QStringLiteral("ничьи");
    case Losses:
        return QStringLiteral("поражения");
    case GoalsFor:
        return QStringLiteral("забитые мячи");
    case GoalsAgainst:
        return QStringLiteral("пропущеные мячи");
    case Points:
        return QStringLiteral("очки");
    default:
        return QString();
    }
}

QString rowDescription(int row, const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("строка %1 (команда без названия)").arg(row);
    return QStringLiteral("строка %1 («%2»)").arg(row).arg(name);
}
