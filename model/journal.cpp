#include "model/journal.h"

#include "model/columns.h"
#include "model/numbers.h"
#include "model/standings.h"

#include <QHash>
#include <QStringList>

std::optional<int> readGoals(const QString &text)
{
    return readExactWhole(text, 0, kMostGoals);
}

std::optional<int> readRound(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return readExactWhole(text, 1, kMostRound);
}

QString roundText(int round)
{
    return round == 0 ? QString() : numberText(round);
}

std::optional<QDate> readMatchDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDate();
    const QStringList parts = trimmed.split(QLatin1Char('.'));
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return std::nullopt;
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (parts[i].isEmpty())
            return std::nullopt;
        for (const QChar c : parts[i]) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        numbers[i] = parts[i].toInt();
    }
    const QDate date(numbers[2], numbers[1], numbers[0]);
    if (!date.isValid() || numbers[2] < 1)
        return std::nullopt;
    return date;
}

QString matchDateText(const QDate &date)
{
    if (date.isNull())
        return QString();
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString scoreText(const Match &match)
{
    return numberText(match.homeGoals) + QLatin1Char(':') + numberText(match.awayGoals);
}

QString matchDescription(int number, const Match &match)
{
    return QStringLiteral("матч %1 (%2 – %3 %4)")
        .arg(numberText(number), match.home, match.away, scoreText(match));
}

namespace {

// The one row of rows 1..n named `team`, or the reason there is none.
Outcome<int> rowOf(const Standings &standings, const QString &team)
{
    int found = -1;
    for (int i = 0; i < standings.teams(); ++i) {
        if (standings.rows[static_cast<std::size_t>(i)].name != team)
            continue;
        if (found >= 0) {
            return Outcome<int>::refusal(
                QStringLiteral("команда «%1» стоит в таблице не один раз").arg(team));
        }
        found = i;
    }
    if (found < 0)
        return Outcome<int>::refusal(QStringLiteral("команды «%1» нет в таблице").arg(team));
    return Outcome<int>::success(found);
}

// What one side of a match adds to its team's row.
MatrixRow sideResult(int own, int other)
{
    const int win = own > other ? 1 : 0;
    const int draw = own == other ? 1 : 0;
    MatrixRow result{};
    result[MatrixGames] = 1;
    result[MatrixWins] = static_cast<std::int16_t>(win);
    result[MatrixDraws] = static_cast<std::int16_t>(draw);
    result[MatrixLosses] = static_cast<std::int16_t>(own < other ? 1 : 0);
    result[MatrixGoalsFor] = static_cast<std::int16_t>(own);
    result[MatrixGoalsAgainst] = static_cast<std::int16_t>(other);
    result[MatrixPoints] = static_cast<std::int16_t>(pointsOf(win, draw));
    return result;
}

// Adds one side's result to its row (sign 1) or takes it out (sign −1). What
// is taken out must be there: no count or goal total goes below zero.
Outcome<void> countSide(TeamRow &team, int rowNumber, const MatrixRow &result, int sign)
{
    // The counts and goals first: a games cell is worked out from them.
    for (const int column : {MatrixWins, MatrixDraws, MatrixLosses, MatrixGoalsFor,
                             MatrixGoalsAgainst, MatrixGames, MatrixPoints}) {
        const long long value = team.cells[column] + 1LL * sign * result[column];
        if (sign < 0 && column != MatrixPoints && value < 0) {
            return Outcome<void>::refusal(
                QStringLiteral("в столбце «%1» у команды «%2» стоит %3, а матч дал ей %4 — "
                               "клетку, видимо, изменили вручную")
                    .arg(columnWord(column + 1), team.name, numberText(team.cells[column]),
                         numberText(result[column])));
        }
        if (!fitsCell(value))
            return Outcome<void>::refusal(overflowMessage(rowNumber, team.name, column + 1));
        team.cells[column] = static_cast<std::int16_t>(value);
    }
    return Outcome<void>::success();
}

// Both sides of a match, in or out of the rows.
Outcome<void> countMatch(Standings &standings, const Match &match, int sign)
{
    const Outcome<int> home = rowOf(standings, match.home);
    if (!home.ok())
        return home.refusal();
    const Outcome<int> away = rowOf(standings, match.away);
    if (!away.ok())
        return away.refusal();
    const std::pair<int, MatrixRow> sides[] = {
        {home.value(), sideResult(match.homeGoals, match.awayGoals)},
        {away.value(), sideResult(match.awayGoals, match.homeGoals)},
    };
    for (const auto &[row, result] : sides) {
        const Outcome<void> counted =
            countSide(standings.rows[static_cast<std::size_t>(row)], row + 1, result, sign);
        if (!counted.ok())
            return counted;
    }
    return Outcome<void>::success();
}

// What makes a match one the journal can hold, apart from its teams being
// in the table.
Outcome<void> checkMatch(const Match &match)
{
    if (match.home.trimmed().isEmpty() || match.away.trimmed().isEmpty())
        return Outcome<void>::refusal(QStringLiteral("не указаны обе команды"));
    if (match.home == match.away)
        return Outcome<void>::refusal(QStringLiteral("команда не может играть сама с собой"));
    for (const int goals : {match.homeGoals, match.awayGoals}) {
        if (goals < 0 || goals > kMostGoals) {
            return Outcome<void>::refusal(
                QStringLiteral("счёт должен быть целым числом от 0 до %1").arg(kMostGoals));
        }
    }
    if (match.round < 0 || match.round > kMostRound)
        return Outcome<void>::refusal(
            QStringLiteral("тур должен быть числом от 1 до %1").arg(kMostRound));
    return Outcome<void>::success();
}

QString refused(const QString &notDone, const QString &reason)
{
    return notDone + QStringLiteral(": ") + reason + QLatin1Char('.');
}

// The rows with `out` taken out and `in` put in, either of them absent.
Outcome<Table> recount(const Table &table, const Match *out, const Match *in,
                       const QString &notDone)
{
    const Outcome<Table> changed = changeStandings(table, false, [&](Standings &standings) {
        if (out) {
            const Outcome<void> taken = countMatch(standings, *out, -1);
            if (!taken.ok())
                return taken;
        }
        if (in) {
            if (const Outcome<void> valid = checkMatch(*in); !valid.ok())
                return valid;
            return countMatch(standings, *in, 1);
        }
        return Outcome<void>::success();
    });
    if (!changed.ok()) {
        // The shared steps already say that the table did not change.
        const QString reason = changed.message();
        if (reason.startsWith(QStringLiteral("Таблица не изменена")))
            return changed;
        return Outcome<Table>::refusal(refused(notDone, reason));
    }
    return changed;
}

Outcome<void> checkIndex(const League &league, int index, const QString &notDone)
{
    if (index < 0 || index >= league.matches.size())
        return Outcome<void>::refusal(refused(notDone, QStringLiteral("такого матча нет")));
    return Outcome<void>::success();
}

} // namespace

Outcome<League> addMatch(const League &league, const Match &match)
{
    const Outcome<Table> table =
        recount(league.table, nullptr, &match, QStringLiteral("Матч не добавлен"));
    if (!table.ok())
        return table.refusal();
    League added = league;
    added.table = table.value();
    added.matches.append(match);
    return Outcome<League>::success(added);
}

Outcome<League> correctMatch(const League &league, int index, const Match &corrected)
{
    const QString notDone = QStringLiteral("Матч не исправлен");
    if (const Outcome<void> exists = checkIndex(league, index, notDone); !exists.ok())
        return exists.refusal();
    const Outcome<Table> table = recount(league.table, &league.matches[index], &corrected, notDone);
    if (!table.ok())
        return table.refusal();
    League changed = league;
    changed.table = table.value();
    changed.matches[index] = corrected;
    return Outcome<League>::success(changed);
}

Outcome<League> deleteMatch(const League &league, int index)
{
    const QString notDone = QStringLiteral("Матч не удалён");
    if (const Outcome<void> exists = checkIndex(league, index, notDone); !exists.ok())
        return exists.refusal();
    const Outcome<Table> table = recount(league.table, &league.matches[index], nullptr, notDone);
    if (!table.ok())
        return table.refusal();
    League changed = league;
    changed.table = table.value();
    changed.matches.removeAt(index);
    return Outcome<League>::success(changed);
}

QString unexplainedRows(const League &league)
{
    if (league.matches.isEmpty())
        return QString();
    const int teams = readTeamCount(league.table.teamCount).value_or(0);
    QHash<QString, int> rowOfName;
    for (int row = teams; row >= 1; --row)
        rowOfName.insert(league.table.name(row), row);
    std::vector<std::array<long long, kMatrixColumns>> fromMatches(
        static_cast<std::size_t>(teams) + 1, std::array<long long, kMatrixColumns>{});
    const auto count = [&](const QString &team, const MatrixRow &result) {
        const int row = rowOfName.value(team, 0);
        for (int column = MatrixGames; column < MatrixPoints; ++column)
            fromMatches[static_cast<std::size_t>(row)][column] += result[column];
    };
    for (const Match &match : league.matches) {
        count(match.home, sideResult(match.homeGoals, match.awayGoals));
        count(match.away, sideResult(match.awayGoals, match.homeGoals));
    }

    QStringList rows;
    for (int row = 1; row <= teams; ++row) {
        QStringList differences;
        for (int column = MatrixGames; column < MatrixPoints; ++column) {
            const QString word = columnShortWord(column + 1);
            const QString &text = league.table.cell(row, column + 1);
            const std::optional<std::int16_t> value =
                text.isEmpty() ? std::optional<std::int16_t>(0) : readInt16(text);
            if (!value) {
                differences << QStringLiteral("%1 «%2»").arg(word, text);
                continue;
            }
            const long long difference =
                *value - fromMatches[static_cast<std::size_t>(row)][column];
            if (difference != 0) {
                differences << word + QLatin1Char(' ') +
                                   (difference > 0 ? QStringLiteral("+") : QString()) +
                                   numberText(difference);
            }
        }
        if (!differences.isEmpty())
            rows << league.table.name(row) + QStringLiteral(" — ") +
                        differences.join(QStringLiteral(", "));
    }
    if (rows.isEmpty())
        return QString();
    return QStringLiteral("Не из журнала: ") + rows.join(QStringLiteral("; ")) + QLatin1Char('.');
}
