#include "storage/tablefile.h"

#include "model/numbers.h"
#include "model/standings.h"
#include "storage/encoding.h"

#include <QLocale>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool needsQuotes(const QString &text)
{
    return text.contains(QLatin1Char(',')) || text.startsWith(QLatin1Char(' ')) ||
           text.startsWith(QLatin1Char('\t')) || text.startsWith(QLatin1Char('"'));
}

// The decimal number a field begins with, if it begins with one.
std::optional<double> numberAtStart(const QString &field)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*([+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = number.match(field);
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// A number field as the file holds it: 0 when it begins with no number.
std::optional<int> byteField(const QString &field)
{
    const double value = numberAtStart(field).value_or(0.0);
    const double rounded = std::nearbyint(value);
    if (!(rounded >= 0 && rounded <= 255))
        return std::nullopt;
    return static_cast<int>(rounded);
}

class LineWriter {
public:
    // Appends one line; false with `problem` set when it cannot be stored.
    bool text(const QString &value, const QString &what)
    {
        QString written = value;
        if (needsQuotes(value)) {
            if (value.contains(QLatin1Char('"'))) {
                problem = QStringLiteral("%1 «%2» нельзя сохранить: в нём есть двойная кавычка, "
                                         "а сам текст начинается с пробела или кавычки либо "
                                         "содержит запятую.")
                              .arg(what, value);
                return false;
            }
            written = QLatin1Char('"') + value + QLatin1Char('"');
        }
        lines << written;
        return true;
    }

    void raw(const QString &line) { lines << line; }

    QStringList lines;
    QString problem;
};

class FieldReader {
public:
    explicit FieldReader(QString text) : m_text(std::move(text)) {}

    // The next field, or no value when the file has ended before it.
    std::optional<QString> next()
    {
        while (m_pos < m_text.size() && isBlank(m_text.at(m_pos)))
            ++m_pos;
        if (m_pos >= m_text.size())
            return std::nullopt;

        QString value;
        if (m_text.at(m_pos) == QLatin1Char('"')) {
            ++m_pos;
            while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char('"') &&
                   !isLineEnd(m_pos))
                value += m_text.at(m_pos++);
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('"'))
                ++m_pos;
            // Whatever stands between the closing quote and the delimiter is dropped.
            while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char(',') &&
                   !isLineEnd(m_pos))
                ++m_pos;
            m_lastQuoted = true;
        } else {
            while (m_pos < m_text.size() && m_text.at(m_pos) != QLatin1Char(',') &&
                   !isLineEnd(m_pos))
                value += m_text.at(m_pos++);
            m_lastQuoted = false;
        }
        consumeDelimiter();
        return value;
    }

    bool lastWasQuoted() const { return m_lastQuoted; }

private:
    bool isLineEnd(qsizetype pos) const
    {
        const QChar c = m_text.at(pos);
        return c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }

    void consumeDelimiter()
    {
        if (m_pos >= m_text.size())
            return;
        if (m_text.at(m_pos) == QLatin1Char(',')) {
            ++m_pos;
        } else if (m_text.at(m_pos) == QLatin1Char('\r')) {
            ++m_pos;
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\n'))
                ++m_pos;
        } else if (m_text.at(m_pos) == QLatin1Char('\n')) {
            ++m_pos;
        }
    }

    QString m_text;
    qsizetype m_pos = 0;
    bool m_lastQuoted = false;
};

QString notATable(const QString &reason)
{
    return QStringLiteral("Это не таблица программы «Вельмар»: %1.").arg(reason);
}

} // namespace

QString cellNumberText(double value)
{
    const double whole = std::trunc(value);
    if (whole == value && std::fabs(value) < 1e18)
        return numberText(static_cast<long long>(value));
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

Outcome<QByteArray> writeTableFile(const Table &table)
{
    const std::optional<int> teams = readTeamCount(table.teamCount);
    if (!teams) {
        return Outcome<QByteArray>::refusal(
            QStringLiteral("Количество команд «%1» должно быть целым числом от 2 до 20.")
                .arg(table.teamCount));
    }
    if (!table.gamesPerTeam.isEmpty() && !byteField(table.gamesPerTeam)) {
        return Outcome<QByteArray>::refusal(
            QStringLiteral("Количество игр «%1» должно быть числом от 0 до 255.")
                .arg(table.gamesPerTeam));
    }

    LineWriter writer;
    writer.raw(table.teamCount);
    bool written = true;
    for (int i = 1; written && i <= kColumns * *teams; ++i) {
        const int row = (i - 1) / kColumns + 1;
        written = writer.text(table.cell(i), QStringLiteral("Текст клетки «%1» (%2)")
                                                 .arg(columnWord(i - kColumns * (row - 1)),
                                                      rowDescription(row, table.name(row))));
    }
    for (int row = 1; written && row <= *teams; ++row)
        written = writer.text(table.name(row), QStringLiteral("Название команды"));
    writer.raw(QStringLiteral(" %1 ").arg(static_cast<int>(table.priority)));
    if (written)
        written = writer.text(table.tournament, QStringLiteral("Название турнира"));
    writer.raw(table.gamesPerTeam);
    if (!written)
        return Outcome<QByteArray>::refusal(writer.problem);
    return encodeLines(writer.lines);
}

Outcome<StoredTable> readTableFile(const QByteArray &bytes)
{
    if (bytes.size() > kMaxTableFileBytes)
        return Outcome<StoredTable>::refusal(notATable(QStringLiteral("он слишком велик")));

    FieldReader reader(decodeWindows1251(bytes));
    const QString earlyEnd = notATable(QStringLiteral("он кончается раньше, чем таблица"));
    StoredTable stored;

    const std::optional<QString> countField = reader.next();
    if (!countField)
        return Outcome<StoredTable>::refusal(notATable(QStringLiteral("он пуст")));
    const std::optional<int> teams = byteField(*countField);
    if (!teams || *teams < kMinTeams || *teams > kMaxTeams) {
        return Outcome<StoredTable>::refusal(notATable(
            QStringLiteral(
                "в первой строке должно стоять количество команд от 2 до 20, а стоит «%1»")
                .arg(countField->left(40))));
    }
    stored.teams = *teams;

    for (int i = 0; i < kColumns * stored.teams; ++i) {
        const std::optional<QString> field = reader.next();
        if (!field)
            return Outcome<StoredTable>::refusal(earlyEnd);
        if (!reader.lastWasQuoted()) {
            if (const std::optional<double> number = readDecimal(*field)) {
                stored.cells << cellNumberText(*number);
                continue;
            }
        }
        stored.cells << *field;
    }
    for (int i = 0; i < stored.teams; ++i) {
        const std::optional<QString> field = reader.next();
        if (!field)
            return Outcome<StoredTable>::refusal(earlyEnd);
        stored.names << *field;
    }

    const std::optional<QString> priorityField = reader.next();
    const std::optional<QString> tournamentField = priorityField ? reader.next() : std::nullopt;
    const std::optional<QString> gamesField = tournamentField ? reader.next() : std::nullopt;
    if (!gamesField)
        return Outcome<StoredTable>::refusal(earlyEnd);
    const std::optional<int> priority = byteField(*priorityField);
    const std::optional<int> games = byteField(*gamesField);
    if (!priority || !games) {
        return Outcome<StoredTable>::refusal(notATable(
            QStringLiteral("приоритет и количество игр должны быть числами от 0 до 255")));
    }
    stored.priority = *priority;
    stored.tournament = *tournamentField;
    stored.games = *games;
    return Outcome<StoredTable>::success(stored);
}

Table openedTable(const Table &current, const StoredTable &stored)
{
    Table table = current;
    const int shownBefore = static_cast<int>(readWhole(current.teamCount, 0, kRows).value_or(0));
    const int rowsToWrite = std::max(stored.teams, shownBefore);
    for (int row = 1; row <= rowsToWrite; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            table.cell(row, column) = row <= stored.teams
                                          ? stored.cells.at(Table::cellIndex(row, column) - 1)
                                          : QString();
        }
    }
    table.teamCount = numberText(stored.teams);
    table.tournament = stored.tournament;
    table.gamesPerTeam = numberText(stored.games);
    if (stored.priority == 1)
        table.priority = Priority::PointsGoalsWins;
    else if (stored.priority == 2)
        table.priority = Priority::PointsWinsGoals;
    for (int row = 1; row <= stored.teams; ++row)
        table.name(row) = stored.names.at(row - 1);
    return table;
}
