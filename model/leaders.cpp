#include "model/leaders.h"

#include "model/sort.h"

QString nameList(const QStringList &names)
{
    QString list;
    for (const QString &name : names)
        list += name + QStringLiteral(", ");
    if (list.size() >= 2)
        list[list.size() - 2] = QLatin1Char('.');
    return list;
}

namespace {

struct Headings {
    const char16_t *most;
    const char16_t *least;
};

Headings headingsFor(int key)
{
    switch (key) {
    case MatrixGoalsFor:
        return {u"Больше всех забили: ", u"Меньше всех забили: "};
    case MatrixGoalsAgainst:
        return {u"Больше всех пропустили: ", u"Меньше всех пропустили: "};
    case MatrixGoalDifference:
        return {u"Лучшая разница мячей: ", u"Худшая разница мячей: "};
    default:
        return {u"Больше всех: ", u"Меньше всех: "};
    }
}

} // namespace

LeaderLabels columnLeaders(const Standings &standings, int key)
{
    Standings copy = standings;
    const int n = copy.teams;
    for (int r = 0; r < n; ++r) {
        MatrixRow &row = copy.rows[r];
        // Goal difference wraps like the 16-bit field it lives in.
        row[MatrixGoalDifference] =
            static_cast<std::int16_t>(row[MatrixGoalsFor] - row[MatrixGoalsAgainst]);
    }
    exchangeSort(copy, {key, MatrixNoKey, MatrixNoKey});

    QStringList most;
    QStringList least;
    if (n > 0) {
        for (int r = 0; r < n; ++r) {
            if (copy.rows[r][key] == copy.rows[0][key])
                most << copy.names[r];
        }
        for (int r = 0; r < n; ++r) {
            if (copy.rows[r][key] == copy.rows[n - 1][key])
                least << copy.names[r];
        }
    }
    const Headings headings = headingsFor(key);
    return {QString::fromUtf16(headings.most) + nameList(most),
            QString::fromUtf16(headings.least) + nameList(least)};
}
