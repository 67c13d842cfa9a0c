#pragma once

#include "model/table.h"

#include <QStringList>

// Small tables written as text for the tests: "A 1 2 0 3 1; B 0 5 0 2 2"
// gives one row per team with its wins, draws, losses, goals for and goals
// against; games and points are left empty for the program to work out. A
// sixth number, when given, is the points deducted from the team.
inline Table league(const QString &rows)
{
    Table table;
    const QStringList teams = rows.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    table.teamCount = QString::number(teams.size());
    int row = 1;
    for (const QString &team : teams) {
        const QStringList fields = team.simplified().split(QLatin1Char(' '));
        table.name(row) = fields.at(0);
        for (int column = Wins; column <= GoalsAgainst; ++column)
            table.cell(row, column) = fields.value(column - Wins + 1);
        table.deduction(row).points = fields.value(6, QStringLiteral("0")).toInt();
        ++row;
    }
    return table;
}

inline QStringList namesInOrder(const Table &table)
{
    QStringList names;
    for (int row = 1; row <= table.teamCount.toInt(); ++row)
        names << table.name(row);
    return names;
}

// "B 7, A 6, C 6": the names and points of rows 1..n in order.
inline QString pointsInOrder(const Table &table)
{
    QStringList rows;
    for (int row = 1; row <= table.teamCount.toInt(); ++row)
        rows << table.name(row) + QLatin1Char(' ') + table.cell(row, Points);
    return rows.join(QStringLiteral(", "));
}

inline QStringList rowTexts(const Table &table, int row)
{
    QStringList texts;
    for (int column = 1; column <= kColumns; ++column)
        texts << table.cell(row, column);
    return texts;
}
