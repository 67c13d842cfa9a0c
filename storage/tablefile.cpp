#include "storage/tablefile.h"

#include "model/numbers.h"
#include "storage/encoding.h"

#include <algorithm>
#include <cmath>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// A number field as the file holds it: the number it begins with, 0 when it
// begins with none; no value when that number lies outside 0..255.
std::optional<int> byteField(const QString &field)
{
    const std::optional<LeadingDecimal> number = readLeadingDecimal(field);
    if (!number)
        return 0;
    const double rounded = std::nearbyint(number->value);
    if (!(rounded >= 0 && rounded <= 255))
        return std::nullopt;
    return static_cast<int>(rounded);
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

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

    // Drops the rest of a line a field ended in with a comma, so that what
    // follows starts on a line of its own.
    void skipToLineStart()
    {
        while (m_pos < m_text.size() && !atLineStart())
            ++m_pos;
    }

    // The next whole line, as it stands, or no value at the end of the file.
    std::optional<QString> nextLine()
    {
        if (m_pos >= m_text.size())
            return std::nullopt;
        QString line;
        while (m_pos < m_text.size() && !isLineEnd(m_pos))
            line += m_text.at(m_pos++);
        consumeDelimiter();
        return line;
    }

private:
    bool atLineStart() const
    {
        return m_pos == 0 || m_text.at(m_pos - 1) == QLatin1Char('\n') ||
               (m_text.at(m_pos - 1) == QLatin1Char('\r') && m_text.at(m_pos) != QLatin1Char('\n'));
    }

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

// The values of a table file, line by line: the count, 7·n cells, n names,
// the priority, the tournament name and the games; then, when a team in use
// has a deduction, the deductions section. Lines count from 1.
class TableLines {
public:
    TableLines(const Table &table, int teams)
        : m_table(table), m_teams(teams),
          m_priority(QStringLiteral(" %1 ").arg(static_cast<int>(table.priority)))
    {
        bool anyDeduction = false;
        for (int row = 1; row <= teams; ++row)
            anyDeduction = anyDeduction || table.deduction(row) != Deduction();
        if (anyDeduction) {
            for (int row = 1; row <= teams; ++row)
                m_deducted << numberText(table.deduction(row).points);
        }
    }

    int count() const { return m_deducted.isEmpty() ? gamesLine() : deductionLine(m_teams) + 1; }

    const QString &text(int line) const
    {
        if (line == 1)
            return m_table.teamCount;
        if (line <= lastCell())
            return m_table.cell(line - 1);
        if (line < priorityLine())
            return m_table.name(line - lastCell());
        if (line == priorityLine())
            return m_priority;
        if (line == priorityLine() + 1)
            return m_table.tournament;
        if (line == gamesLine())
            return m_table.gamesPerTeam;
        if (line == gamesLine() + 1)
            return kDeductionsTag;
        const int row = deductionRow(line);
        return line == deductionLine(row) ? m_deducted.at(row - 1) : m_table.deduction(row).reason;
    }

    // Texts may need quotes; the numbers and the tag are written as they are.
    bool isText(int line) const
    {
        if (line > gamesLine())
            return line > gamesLine() + 1 && line != deductionLine(deductionRow(line));
        return line != 1 && line != priorityLine() && line != gamesLine();
    }

    // What a line holds, as a message names it: "Название команды в строке 2 «Заря»".
    QString describe(int line) const
    {
        QString what;
        if (line == 1) {
            what = QStringLiteral("Количество команд");
        } else if (line <= lastCell()) {
            const int row = (line - 2) / kColumns + 1;
            const int column = (line - 2) % kColumns + 1;
            what = QStringLiteral("Клетка «%1» (%2)")
                       .arg(columnWord(column), rowDescription(row, m_table.name(row)));
        } else if (line < priorityLine()) {
            what = QStringLiteral("Название команды в строке %1").arg(line - lastCell());
        } else if (line == priorityLine()) {
            what = QStringLiteral("Приоритет сортировки");
        } else if (line == priorityLine() + 1) {
            what = QStringLiteral("Название турнира");
        } else if (line == gamesLine()) {
            what = QStringLiteral("Количество игр");
        } else if (line == gamesLine() + 1) {
            what = QStringLiteral("Заголовок раздела");
        } else {
            const int row = deductionRow(line);
            what = QStringLiteral("%1 (%2)").arg(line == deductionLine(row)
                                                     ? QStringLiteral("Снятие очков")
                                                     : QStringLiteral("Причина снятия очков"),
                                                 rowDescription(row, m_table.name(row)));
        }
        return QStringLiteral("%1 «%2»").arg(what, text(line));
    }

    // The first line that would not come back as the table holds it, 0 when
    // all do. A number may come back in its plain form ("07" as "7"), and the
    // games as the number they hold (`games`).
    int firstDifference(const StoredTable &stored, int games) const
    {
        if (stored.teams != m_teams)
            return 1;
        for (int i = 1; i <= kColumns * m_teams; ++i) {
            const QString &read = stored.cells.at(i - 1);
            if (read != m_table.cell(i) && read != plainNumberText(m_table.cell(i)))
                return i + 1;
        }
        for (int row = 1; row <= m_teams; ++row) {
            if (stored.names.at(row - 1) != m_table.name(row))
                return lastCell() + row;
        }
        if (stored.priority != static_cast<int>(m_table.priority))
            return priorityLine();
        if (stored.tournament != m_table.tournament)
            return priorityLine() + 1;
        if (stored.games != games)
            return gamesLine();
        for (int row = 1; row <= m_teams; ++row) {
            const Deduction &read = stored.deductions.at(row - 1);
            if (read.points != m_table.deduction(row).points)
                return m_deducted.isEmpty() ? gamesLine() : deductionLine(row);
            if (read.reason != m_table.deduction(row).reason)
                return m_deducted.isEmpty() ? gamesLine() : deductionLine(row) + 1;
        }
        return 0;
    }

private:
    int lastCell() const { return 1 + kColumns * m_teams; }
    int priorityLine() const { return 2 + 8 * m_teams; }
    int gamesLine() const { return 4 + 8 * m_teams; }
    // The line of a row's points deducted; its reason follows.
    int deductionLine(int row) const { return gamesLine() + 2 * row; }
    int deductionRow(int line) const { return (line - gamesLine()) / 2; }

    const Table &m_table;
    int m_teams;
    QString m_priority;
    QStringList m_deducted; // the points of rows 1..n, when the section is written
};

QString notATable(const QString &reason)
{
    return QStringLiteral("Это не таблица программы «Вельмар»: %1.").arg(reason);
}

// The deductions section after its tag; what is wrong with it, or nothing.
QString readDeductions(FieldReader &reader, StoredTable &stored)
{
    const QString earlyEnd = QStringLiteral("он кончается внутри раздела %1").arg(kDeductionsTag);
    for (int row = 1; row <= stored.teams; ++row) {
        const std::optional<QString> points = reader.next();
        const std::optional<QString> reason = points ? reader.next() : std::nullopt;
        if (!reason)
            return earlyEnd;
        const std::optional<int> value = readExactWhole(*points, 0, kMostDeducted);
        if (!value) {
            return QStringLiteral("в разделе %1 для строки %2 стоит «%3», а нужно целое число "
                                  "от 0 до %4")
                .arg(kDeductionsTag, numberText(row), points->left(40), numberText(kMostDeducted));
        }
        stored.deductions[row - 1] = {*value, *reason};
    }
    return QString();
}

// The tagged sections after the games line. A line that is no tag ends them,
// and is not read, as nothing after the games ever was; a tag this program
// does not know is refused, so that a later program's additions are never
// dropped unseen. Returns what is wrong, or nothing.
QString readSections(FieldReader &reader, StoredTable &stored)
{
    bool deductionsRead = false;
    reader.skipToLineStart();
    while (const std::optional<QString> line = reader.nextLine()) {
        const bool isTag = line->size() > 2 && line->startsWith(QLatin1Char('[')) &&
                           line->endsWith(QLatin1Char(']'));
        if (!isTag)
            break;
        if (*line != kDeductionsTag) {
            return QStringLiteral("в нём есть раздел %1, которого эта версия программы не знает")
                .arg(line->left(40));
        }
        if (deductionsRead)
            return QStringLiteral("раздел %1 в нём повторяется").arg(kDeductionsTag);
        deductionsRead = true;
        const QString wrong = readDeductions(reader, stored);
        if (!wrong.isEmpty())
            return wrong;
        reader.skipToLineStart();
    }
    return QString();
}

} // namespace

bool needsQuotes(const QString &text)
{
    return text.contains(QLatin1Char(',')) || text.startsWith(QLatin1Char(' ')) ||
           text.startsWith(QLatin1Char('\t')) || text.startsWith(QLatin1Char('"'));
}

Outcome<QByteArray> writeTableFile(const Table &table)
{
    const Outcome<int> teams = teamCount(table.teamCount);
    if (!teams.ok())
        return teams.refusal();
    // A table whose games were never set keeps the line empty.
    const Outcome<int> games =
        table.gamesPerTeam.isEmpty() ? Outcome<int>::success(0) : gamesPerTeam(table.gamesPerTeam);
    if (!games.ok())
        return games.refusal();

    for (int row = 1; row <= teams.value(); ++row) {
        const int points = table.deduction(row).points;
        if (points < 0 || points > kMostDeducted) {
            return Outcome<QByteArray>::refusal(
                QStringLiteral("Снятие очков (%1) «%2» должно быть числом от 0 до %3.")
                    .arg(rowDescription(row, table.name(row)), numberText(points),
                         numberText(kMostDeducted)));
        }
    }

    const TableLines values(table, teams.value());
    QStringList lines;
    for (int line = 1; line <= values.count(); ++line) {
        const QString &value = values.text(line);
        if (hasLineBreak(value)) {
            return Outcome<QByteArray>::refusal(
                QStringLiteral("%1 содержит перевод строки, а в файле таблицы каждое значение "
                               "занимает одну строку.")
                    .arg(values.describe(line)));
        }
        if (!values.isText(line) || !needsQuotes(value)) {
            lines << value;
        } else if (value.contains(QLatin1Char('"'))) {
            return Outcome<QByteArray>::refusal(
                QStringLiteral("%1 нельзя сохранить: в нём есть двойная кавычка, а сам текст "
                               "начинается с пробела или кавычки либо содержит запятую.")
                    .arg(values.describe(line)));
        } else {
            lines << QLatin1Char('"') + value + QLatin1Char('"');
        }
    }
    const Outcome<QByteArray> bytes = encodeLines(lines);
    if (!bytes.ok()) {
        // Named by the value that holds the character, as the user typed it.
        for (int line = 1; line <= values.count(); ++line) {
            if (const std::optional<QString> character =
                    characterOutsideCodePage(values.text(line))) {
                return Outcome<QByteArray>::refusal(
                    QStringLiteral("%1 нельзя сохранить: символа «%2» нет в кодировке "
                                   "Windows-1251, в которой программа хранит файлы.")
                        .arg(values.describe(line), *character));
            }
        }
        return bytes;
    }

    // The file is read back before anything is written, so that a table is
    // never saved in a form that would open differently.
    const Outcome<StoredTable> stored = readTableFile(bytes.value());
    const int differing = stored.ok() ? values.firstDifference(stored.value(), games.value()) : 1;
    if (differing) {
        return Outcome<QByteArray>::refusal(
            QStringLiteral("%1 не прочитается из файла таким, каким записан.")
                .arg(values.describe(differing)));
    }
    return bytes;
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
                "в первой строке должно стоять количество команд от %1 до %2, а стоит «%3»")
                .arg(numberText(kMinTeams), numberText(kMaxTeams), countField->left(40))));
    }
    stored.teams = *teams;

    for (int i = 0; i < kColumns * stored.teams; ++i) {
        const std::optional<QString> field = reader.next();
        if (!field)
            return Outcome<StoredTable>::refusal(earlyEnd);
        const std::optional<QString> number =
            reader.lastWasQuoted() ? std::nullopt : plainNumberText(*field);
        stored.cells << number.value_or(*field);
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
    for (int i = 0; i < stored.teams; ++i)
        stored.deductions << Deduction();

    const QString notDone = readSections(reader, stored);
    if (!notDone.isEmpty())
        return Outcome<StoredTable>::refusal(notATable(notDone));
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
    for (int row = 1; row <= kRows; ++row)
        table.deduction(row) = row <= stored.teams ? stored.deductions.value(row - 1) : Deduction();
    return table;
}
