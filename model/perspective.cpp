#include "model/perspective.h"

#include "model/leaders.h"
#include "model/numbers.h"

#include <optional>
#include <vector>

namespace {

struct PointsColumn {
    std::vector<long long> values; // values[i - 1] is the points of row i
    QString problem;               // why the points cannot be used, if they cannot
};

PointsColumn readPoints(const Table &table)
{
    PointsColumn points;
    const std::optional<int> teams = readTeamCount(table.teamCount);
    if (!teams) {
        points.problem =
            QStringLiteral("Количество команд «%1» должно быть целым числом от 2 до 20")
                .arg(table.teamCount);
        return points;
    }
    for (int row = 1; row <= *teams; ++row) {
        const QString &text = table.cell(row, Points);
        const std::optional<long long> value = readWhole(text, -1000000, 1000000);
        if (!value) {
            points.problem =
                QStringLiteral("Не удаётся прочитать очки команды «%1» (строка %2): «%3»")
                    .arg(table.name(row))
                    .arg(row)
                    .arg(text);
            return points;
        }
        points.values.push_back(*value);
    }
    return points;
}

} // namespace

QString perspectiveOfTeam(const Table &table, const QString &team, int games)
{
    const PointsColumn points = readPoints(table);
    if (!points.problem.isEmpty())
        return points.problem;
    const int n = static_cast<int>(points.values.size());
    const long long gain = 3LL * games;
    auto P = [&](int row) { return points.values[row - 1]; };

    std::vector<int> matching;
    for (int i = 1; i <= n; ++i) {
        if (table.name(i) == team)
            matching.push_back(i);
    }
    if (matching.empty())
        return QStringLiteral("Команда «%1» не найдена в таблице").arg(team);

    int best = 0;
    int worst = 0;
    for (int i : matching) {
        for (int j = 1; j <= i - 1; ++j) {
            if (gain + P(i) >= P(j)) {
                best = j;
                break;
            }
        }
    }
    for (int i : matching) {
        for (int j = i; j <= n; ++j) {
            if (gain + P(j) >= P(i))
                worst = j;
        }
    }
    for (int i : matching) {
        if (best == 0)
            best = i;
    }
    return team + QStringLiteral(" может занять с ") + numberText(worst) + QStringLiteral(" по ") +
           numberText(best) + QStringLiteral(" место");
}

QString perspectiveOfPlace(const Table &table, const QString &placeText, int games)
{
    const PointsColumn points = readPoints(table);
    if (!points.problem.isEmpty())
        return points.problem;
    const int n = static_cast<int>(points.values.size());
    const std::optional<int> place = readExactWhole(placeText, 1, n);
    if (!place)
        return QStringLiteral("Выберите место от 1 до %1").arg(n);
    const long long gain = 3LL * games;
    auto P = [&](int row) { return points.values[row - 1]; };

    QStringList names;
    for (int i = 1; i <= *place - 1; ++i) {
        if (gain + P(*place) >= P(i))
            names << table.name(i);
    }
    for (int i = *place; i <= n; ++i) {
        if (gain + P(i) >= P(*place))
            names << table.name(i);
    }
    return placeText + QStringLiteral(" место могут занять ") + nameList(names);
}
