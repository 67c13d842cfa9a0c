#include "model/standings.h"

#include "model/columns.h"
#include "model/numbers.h"

#include <limits>

bool fitsCell(long long value)
{
    return value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

bool fitsCell(double value)
{
    return value >= std::numeric_limits<std::int16_t>::min() &&
           value <= std::numeric_limits<std::int16_t>::max();
}

QString overflowMessage(int row, const QString &name, int gridColumn)
{
    return QStringLiteral("Таблица не изменена: в столбце «%1», %2, получается число вне "
                          "допустимых пределов (от -32768 до 32767).")
        .arg(columnWord(gridColumn), rowDescription(row, name));
}

Outcome<Standings> loadStandings(const Table &table)
{
    const Outcome<int> teams = teamCount(table.teamCount, QStringLiteral("Таблица не изменена"));
    if (!teams.ok())
        return teams.refusal();
    Standings standings;
    standings.rows.resize(static_cast<std::size_t>(teams.value()));
    for (int row = 1; row <= teams.value(); ++row) {
        TeamRow &team = standings.rows[static_cast<std::size_t>(row - 1)];
        for (int column = Games; column <= Points; ++column) {
            const QString &text = table.cell(row, column);
            const std::optional<std::int16_t> value = readInt16(text);
            if (!value) {
                return Outcome<Standings>::refusal(
                    QStringLiteral("Таблица не изменена: в столбце «%1», %2, стоит «%3», а "
                                   "нужно целое число от -32768 до 32767.")
                        .arg(columnWord(column), rowDescription(row, table.name(row)), text));
            }
            team.cells[column - 1] = *value;
        }
        team.name = table.name(row);
        team.deduction = table.deduction(row);
    }
    return Outcome<Standings>::success(standings);
}

Outcome<Standings> deriveTotals(Standings standings, bool withGoalDifference)
{
    for (int i = 0; i < standings.teams(); ++i) {
        TeamRow &team = standings.rows[static_cast<std::size_t>(i)];
        MatrixRow &row = team.cells;
        if (withGoalDifference) {
            const long long difference = row[MatrixGoalsFor] - row[MatrixGoalsAgainst];
            if (!fitsCell(difference))
                return Outcome<Standings>::refusal(overflowMessage(i + 1, team.name, GoalsFor));
            row[MatrixGoalDifference] = static_cast<std::int16_t>(difference);
        }
        const long long points = pointsOf(row[MatrixWins], row[MatrixDraws], team.deduction.points);
        if (!fitsCell(points))
            return Outcome<Standings>::refusal(overflowMessage(i + 1, team.name, Points));
        row[MatrixPoints] = static_cast<std::int16_t>(points);
        const long long games = 0LL + row[MatrixDraws] + row[MatrixWins] + row[MatrixLosses];
        if (!fitsCell(games))
            return Outcome<Standings>::refusal(overflowMessage(i + 1, team.name, Games));
        row[MatrixGames] = static_cast<std::int16_t>(games);
    }
    return Outcome<Standings>::success(standings);
}

void storeStandings(const Standings &standings, Table &table)
{
    for (int i = 0; i < standings.teams(); ++i) {
        const TeamRow &team = standings.rows[static_cast<std::size_t>(i)];
        for (int column = Games; column <= Points; ++column)
            table.cell(i + 1, column) = numberText(team.cells[column - 1]);
        table.name(i + 1) = team.name;
        table.deduction(i + 1) = team.deduction;
    }
}

void fillEmptyCells(Table &table)
{
    for (QString &cell : table.cells) {
        if (cell.isEmpty())
            cell = QStringLiteral("0");
    }
}

Outcome<Table> changeStandings(const Table &table, bool withGoalDifference,
                               const StandingsChange &change)
{
    Table changed = table;
    fillEmptyCells(changed);
    const Outcome<Standings> loaded = loadStandings(changed);
    if (!loaded.ok())
        return loaded.refusal();
    Outcome<Standings> derived = deriveTotals(loaded.value(), withGoalDifference);
    if (!derived.ok())
        return derived.refusal();
    if (const Outcome<void> done = change(derived.value()); !done.ok())
        return done.refusal();
    storeStandings(derived.value(), changed);
    return Outcome<Table>::success(changed);
}
