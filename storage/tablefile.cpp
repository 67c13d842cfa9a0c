#include "storage/tablefile.h"

#include "model/columns.h"
#include "model/deductions.h"
#include "model/journal.h"
#include "model/numbers.h"
#include "model/regulation.h"
#include "storage/encoding.h"
#include "storage/files.h"

#include <QFileInfo>
#include <QSet>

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

// How a line is written, and how what is read back is compared with it.
enum class Kind {
    Word,  // written as it is (a number, a tag), read back exactly
    Count, // a number written as the table holds it, read back as the same number
    Text,  // in double quotes when it needs them, read back exactly
    Cell,  // as a text, but a number may come back in its plain form ("07" as "7")
};

struct Line {
    QString text;
    Kind kind;
};

// The lines of a table file in order. What a line holds, as a message names
// it, is worked out only for the one line asked about, so that a save pays
// nothing for the messages it does not show.
class Lines {
public:
    explicit Lines(int described = 0) : m_described(described) {}

    template <typename What> void add(const QString &text, Kind kind, const What &what)
    {
        m_lines.push_back({text, kind});
        if (static_cast<int>(m_lines.size()) == m_described)
            m_what = what();
    }

    const std::vector<Line> &lines() const { return m_lines; }
    // What the line asked about holds: "Название команды в строке 2".
    const QString &what() const { return m_what; }

private:
    int m_described;
    std::vector<Line> m_lines;
    QString m_what;
};

// A section after the games line: its tag, what writes it (nothing when the
// league has nothing for it) and what reads the values after its tag into a
// stored table, bringing back what is wrong with them or nothing.
struct Section {
    QString tag;
    void (*write)(const League &league, int teams, Lines &lines);
    QString (*read)(FieldReader &reader, StoredTable &stored);
};

QString tagWhat()
{
    return QStringLiteral("Заголовок раздела");
}

QString inside(const QString &tag)
{
    return QStringLiteral("он кончается внутри раздела %1").arg(tag);
}

void writeDeductions(const League &league, int teams, Lines &lines)
{
    const Table &table = league.table;
    bool any = false;
    for (int row = 1; row <= teams; ++row)
        any = any || table.deduction(row).deducts();
    if (!any)
        return;
    lines.add(kDeductionsTag, Kind::Word, tagWhat);
    for (int row = 1; row <= teams; ++row) {
        const auto ofRow = [&table, row](const QString &what) {
            return QStringLiteral("%1 (%2)").arg(what, rowDescription(row, table.name(row)));
        };
        lines.add(numberText(table.deduction(row).points), Kind::Word,
                  [&] { return ofRow(QStringLiteral("Снятие очков")); });
        lines.add(table.deduction(row).reason, Kind::Text,
                  [&] { return ofRow(QStringLiteral("Причина снятия очков")); });
    }
}

QString readDeductions(FieldReader &reader, StoredTable &stored)
{
    for (int row = 1; row <= stored.teams; ++row) {
        const std::optional<QString> points = reader.next();
        const std::optional<QString> reason = points ? reader.next() : std::nullopt;
        if (!reason)
            return inside(kDeductionsTag);
        const std::optional<int> value = readExactWhole(*points, 0, kMostDeducted);
        if (!value) {
            return QStringLiteral("в разделе %1 для строки %2 стоит «%3», а нужно целое число "
                                  "от 0 до %4")
                .arg(kDeductionsTag, numberText(row), points->left(40), numberText(kMostDeducted));
        }
        const Deduction deduction{*value, *reason};
        const QString fault = deductionFault(deduction);
        if (!fault.isEmpty()) {
            return QStringLiteral("в разделе %1 для строки %2 %3")
                .arg(kDeductionsTag, numberText(row), fault);
        }
        stored.deductions[row - 1] = deduction;
    }
    return QString();
}

void writeMatches(const League &league, int, Lines &lines)
{
    if (league.matches.isEmpty())
        return;
    lines.add(kMatchesTag, Kind::Word, tagWhat);
    lines.add(numberText(league.matches.size()), Kind::Word,
              [] { return QStringLiteral("Количество матчей"); });
    int number = 0;
    for (const Match &match : league.matches) {
        ++number;
        const auto of = [number](const char16_t *what) {
            return QString::fromUtf16(what).arg(number);
        };
        lines.add(match.home, Kind::Text, [&] { return of(u"Хозяева матча %1"); });
        lines.add(match.away, Kind::Text, [&] { return of(u"Гости матча %1"); });
        lines.add(numberText(match.homeGoals), Kind::Word,
                  [&] { return of(u"Голы хозяев в матче %1"); });
        lines.add(numberText(match.awayGoals), Kind::Word,
                  [&] { return of(u"Голы гостей в матче %1"); });
        lines.add(roundText(match.round), Kind::Word, [&] { return of(u"Тур матча %1"); });
        lines.add(matchDateText(match.date), Kind::Word, [&] { return of(u"Дата матча %1"); });
    }
}

QString readMatches(FieldReader &reader, StoredTable &stored)
{
    const std::optional<QString> countField = reader.next();
    if (!countField)
        return inside(kMatchesTag);
    // A match takes six lines, so no file holds more than a sixth of its bytes.
    const std::optional<int> count =
        readExactWhole(*countField, 0, static_cast<int>(kMaxTableFileBytes / 12));
    if (!count) {
        return QStringLiteral("в разделе %1 количество матчей «%2» — не целое число")
            .arg(kMatchesTag, countField->left(40));
    }
    const QSet<QString> teams(stored.names.begin(), stored.names.end());
    for (int number = 1; number <= *count; ++number) {
        std::optional<QString> fields[6];
        for (std::optional<QString> &field : fields) {
            field = reader.next();
            if (!field)
                return inside(kMatchesTag);
        }
        const auto wrong = [number](const QString &what) {
            return QStringLiteral("в разделе %1 у матча %2 %3")
                .arg(kMatchesTag)
                .arg(number)
                .arg(what);
        };
        for (int side = 0; side < 2; ++side) {
            if (!teams.contains(*fields[side])) {
                return wrong(QStringLiteral("названа команда «%1», которой нет в таблице")
                                 .arg(fields[side]->left(40)));
            }
        }
        const std::optional<int> homeGoals = readGoals(*fields[2]);
        const std::optional<int> awayGoals = readGoals(*fields[3]);
        if (!homeGoals || !awayGoals) {
            return wrong(
                QStringLiteral("счёт «%1:%2», а нужны целые числа от 0 до %3")
                    .arg(fields[2]->left(40), fields[3]->left(40), numberText(kMostGoals)));
        }
        const std::optional<int> round = readRound(*fields[4]);
        if (!round) {
            return wrong(QStringLiteral("тур «%1», а нужно целое число от 1 до %2 или ничего")
                             .arg(fields[4]->left(40), numberText(kMostRound)));
        }
        const std::optional<QDate> date = readMatchDate(*fields[5]);
        if (!date) {
            return wrong(QStringLiteral("дата «%1», а нужна дата ДД.ММ.ГГГГ или ничего")
                             .arg(fields[5]->left(40)));
        }
        stored.matches.append({*fields[0], *fields[1], *homeGoals, *awayGoals, *round, *date});
    }
    return QString();
}

const Regulation *namedRegulation(int code)
{
    const Regulation *regulation = findRegulation(code);
    return regulation && !regulation->isPlain() ? regulation : nullptr;
}

void writeRegulation(const League &league, int, Lines &lines)
{
    if (!namedRegulation(league.regulation))
        return;
    lines.add(kRegulationTag, Kind::Word, tagWhat);
    lines.add(numberText(league.regulation), Kind::Word,
              [] { return QStringLiteral("Код регламента"); });
}

QString readRegulation(FieldReader &reader, StoredTable &stored)
{
    const std::optional<QString> code = reader.next();
    if (!code)
        return inside(kRegulationTag);
    const std::optional<int> value = readExactWhole(*code, 0, 255);
    if (!value || !namedRegulation(*value)) {
        return QStringLiteral("в разделе %1 стоит код «%2», а такого регламента эта версия "
                              "программы не знает")
            .arg(kRegulationTag, code->left(40));
    }
    stored.regulation = *value;
    return QString();
}

void writeCalendar(const League &league, int, Lines &lines)
{
    if (league.calendar.isEmpty())
        return;
    lines.add(kCalendarTag, Kind::Word, tagWhat);
    lines.add(numberText(league.calendar.size()), Kind::Word,
              [] { return QStringLiteral("Количество матчей календаря"); });
    int number = 0;
    for (const Fixture &fixture : league.calendar) {
        ++number;
        const auto of = [number](const char16_t *what) {
            return QString::fromUtf16(what).arg(number);
        };
        lines.add(roundText(fixture.round), Kind::Word,
                  [&] { return of(u"Тур матча %1 календаря"); });
        lines.add(fixture.home, Kind::Text, [&] { return of(u"Хозяева матча %1 календаря"); });
        lines.add(fixture.away, Kind::Text, [&] { return of(u"Гости матча %1 календаря"); });
        lines.add(matchDateText(fixture.date), Kind::Word,
                  [&] { return of(u"Дата матча %1 календаря"); });
    }
}

QString readCalendar(FieldReader &reader, StoredTable &stored)
{
    const std::optional<QString> countField = reader.next();
    if (!countField)
        return inside(kCalendarTag);
    // A fixture takes four lines, so no file holds more than an eighth of its bytes.
    const std::optional<int> count =
        readExactWhole(*countField, 0, static_cast<int>(kMaxTableFileBytes / 8));
    if (!count) {
        return QStringLiteral("в разделе %1 количество матчей «%2» — не целое число")
            .arg(kCalendarTag, countField->left(40));
    }
    const QSet<QString> teams(stored.names.begin(), stored.names.end());
    for (int number = 1; number <= *count; ++number) {
        std::optional<QString> fields[4];
        for (std::optional<QString> &field : fields) {
            field = reader.next();
            if (!field)
                return inside(kCalendarTag);
        }
        const auto wrong = [number](const QString &what) {
            return QStringLiteral("в разделе %1 у матча %2 %3")
                .arg(kCalendarTag)
                .arg(number)
                .arg(what);
        };
        const std::optional<int> round = readRound(*fields[0]);
        if (!round || *round == 0) {
            return wrong(QStringLiteral("тур «%1», а нужно целое число от 1 до %2")
                             .arg(fields[0]->left(40), numberText(kMostRound)));
        }
        for (int side = 1; side <= 2; ++side) {
            if (!teams.contains(*fields[side])) {
                return wrong(QStringLiteral("названа команда «%1», которой нет в таблице")
                                 .arg(fields[side]->left(40)));
            }
        }
        if (*fields[1] == *fields[2]) {
            return wrong(
                QStringLiteral("команда «%1» играет сама с собой").arg(fields[1]->left(40)));
        }
        const std::optional<QDate> date = readMatchDate(*fields[3]);
        if (!date) {
            return wrong(QStringLiteral("дата «%1», а нужна дата ДД.ММ.ГГГГ или ничего")
                             .arg(fields[3]->left(40)));
        }
        stored.calendar.append({*round, *fields[1], *fields[2], *date});
    }
    return QString();
}

// The sections in the order they are written after the games line.
const Section kSections[] = {
    {kDeductionsTag, writeDeductions, readDeductions},
    {kMatchesTag, writeMatches, readMatches},
    {kRegulationTag, writeRegulation, readRegulation},
    {kCalendarTag, writeCalendar, readCalendar},
};

// Every line of the file of a league with `teams` teams in use.
Lines linesOf(const League &league, int teams, int described = 0)
{
    const Table &table = league.table;
    Lines lines(described);
    lines.add(table.teamCount, Kind::Count, [] { return QStringLiteral("Количество команд"); });
    for (int row = 1; row <= teams; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            lines.add(table.cell(row, column), Kind::Cell, [&] {
                return QStringLiteral("Клетка «%1» (%2)")
                    .arg(columnWord(column), rowDescription(row, table.name(row)));
            });
        }
    }
    for (int row = 1; row <= teams; ++row) {
        lines.add(table.name(row), Kind::Text,
                  [row] { return QStringLiteral("Название команды в строке %1").arg(row); });
    }
    lines.add(QStringLiteral(" %1 ").arg(static_cast<int>(table.priority)), Kind::Count,
              [] { return QStringLiteral("Приоритет сортировки"); });
    lines.add(table.tournament, Kind::Text, [] { return QStringLiteral("Название турнира"); });
    lines.add(table.gamesPerTeam, Kind::Count, [] { return QStringLiteral("Количество игр"); });
    for (const Section &section : kSections)
        section.write(league, teams, lines);
    return lines;
}

// What a message says of line `line` (from 1): "Название команды в строке 2 «Заря»".
QString describe(const League &league, int teams, int line)
{
    const Lines described = linesOf(league, teams, line);
    return QStringLiteral("%1 «%2»").arg(described.what(), described.lines().at(line - 1).text);
}

bool readsBackAs(const Line &written, const QString &read)
{
    switch (written.kind) {
    case Kind::Count:
        return byteField(written.text) == byteField(read);
    case Kind::Cell:
        return read == written.text || read == plainNumberText(written.text);
    case Kind::Word:
    case Kind::Text:
        break;
    }
    return read == written.text;
}

// The first line (from 1) that does not come back as written, 0 when all do.
int firstDifference(const std::vector<Line> &written, const std::vector<Line> &read)
{
    const std::size_t both = std::min(written.size(), read.size());
    for (std::size_t i = 0; i < both; ++i) {
        if (!readsBackAs(written[i], read[i].text))
            return static_cast<int>(i) + 1;
    }
    if (written.size() == read.size())
        return 0;
    return static_cast<int>(std::min(both + 1, written.size()));
}

QString notATable(const QString &reason)
{
    return QStringLiteral("Это не таблица программы «Вельмар»: %1.").arg(reason);
}

// Why a file whose first line holds no team count is no table, in the words
// of what the file is: the text table this program writes for printing, a
// file that is no text at all, or a first line left empty.
QString whyNoTeamCount(const QByteArray &bytes, const QString &countField)
{
    const QString text = decodeUtf8OrWindows1251(bytes);
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 2 &&
        lines.at(2).simplified().remove(QLatin1Char(' ')) == QStringLiteral("ИВНПМО")) {
        return QStringLiteral("в нём текстовая таблица для печати, а программа открывает "
                              "только файлы таблиц (*.tab)");
    }
    if (isNoText(bytes))
        return QStringLiteral("в нём не текст");
    if (countField.trimmed().isEmpty())
        return QStringLiteral("его первая строка пуста, а в ней должно стоять количество команд "
                              "от %1 до %2")
            .arg(numberText(kMinTeams), numberText(kMaxTeams));
    return QStringLiteral(
               "в первой строке должно стоять количество команд от %1 до %2, а стоит «%3»")
        .arg(numberText(kMinTeams), numberText(kMaxTeams), countField.left(40));
}

// The tagged sections after the games line. A line that is no tag ends them,
// and is not read, as nothing after the games ever was; a tag this program
// does not know is refused, so that a later program's additions are never
// dropped unseen. Returns what is wrong, or nothing.
QString readSections(FieldReader &reader, StoredTable &stored)
{
    bool read[std::size(kSections)] = {};
    reader.skipToLineStart();
    while (const std::optional<QString> line = reader.nextLine()) {
        const bool isTag = line->size() > 2 && line->startsWith(QLatin1Char('[')) &&
                           line->endsWith(QLatin1Char(']'));
        if (!isTag)
            break;
        const auto section = std::find_if(std::begin(kSections), std::end(kSections),
                                          [&line](const Section &s) { return s.tag == *line; });
        if (section == std::end(kSections)) {
            return QStringLiteral("в нём есть раздел %1, которого эта версия программы не знает")
                .arg(line->left(40));
        }
        bool &done = read[section - std::begin(kSections)];
        if (done)
            return QStringLiteral("раздел %1 в нём повторяется").arg(section->tag);
        done = true;
        const QString wrong = section->read(reader, stored);
        if (!wrong.isEmpty())
            return wrong;
        reader.skipToLineStart();
    }
    return QString();
}

// A match of the journal the file could not give back: a team not in the
// table, a score, round or date out of range. What is wrong, or nothing.
QString unstorableMatch(const League &league, int teams)
{
    QSet<QString> names;
    for (int row = 1; row <= teams; ++row)
        names.insert(league.table.name(row));
    int number = 0;
    for (const Match &match : league.matches) {
        ++number;
        QString wrong;
        if (!names.contains(match.home) || !names.contains(match.away)) {
            wrong = QStringLiteral("команды «%1» нет в таблице")
                        .arg(names.contains(match.home) ? match.away : match.home);
        } else if (match.homeGoals < 0 || match.homeGoals > kMostGoals || match.awayGoals < 0 ||
                   match.awayGoals > kMostGoals) {
            wrong = QStringLiteral("счёт должен быть целыми числами от 0 до %1")
                        .arg(numberText(kMostGoals));
        } else if (match.round < 0 || match.round > kMostRound) {
            wrong = QStringLiteral("тур должен быть числом от 1 до %1").arg(numberText(kMostRound));
        } else if (!match.date.isNull() && !readMatchDate(matchDateText(match.date))) {
            wrong = QStringLiteral("дату нельзя записать в виде ДД.ММ.ГГГГ");
        }
        if (!wrong.isEmpty()) {
            QString described = matchDescription(number, match);
            described[0] = described[0].toUpper();
            return QStringLiteral("%1 нельзя сохранить: %2.").arg(described, wrong);
        }
    }
    return QString();
}

// A fixture of the calendar the file could not give back: a team not in
// the table, a team against itself, a round or a date out of range. What is
// wrong, or nothing.
QString unstorableFixture(const League &league, int teams)
{
    QSet<QString> names;
    for (int row = 1; row <= teams; ++row)
        names.insert(league.table.name(row));
    int number = 0;
    for (const Fixture &fixture : league.calendar) {
        ++number;
        QString wrong;
        if (!names.contains(fixture.home) || !names.contains(fixture.away)) {
            wrong = QStringLiteral("команды «%1» нет в таблице")
                        .arg(names.contains(fixture.home) ? fixture.away : fixture.home);
        } else if (fixture.home == fixture.away) {
            wrong = QStringLiteral("команда «%1» играет сама с собой").arg(fixture.home);
        } else if (fixture.round < 1 || fixture.round > kMostRound) {
            wrong = QStringLiteral("тур должен быть числом от 1 до %1").arg(numberText(kMostRound));
        } else if (!fixture.date.isNull() && !readMatchDate(matchDateText(fixture.date))) {
            wrong = QStringLiteral("дату нельзя записать в виде ДД.ММ.ГГГГ");
        }
        if (!wrong.isEmpty()) {
            return QStringLiteral("Матч %1 календаря (%2 – %3) нельзя сохранить: %4.")
                .arg(numberText(number), fixture.home, fixture.away, wrong);
        }
    }
    return QString();
}

} // namespace

bool needsQuotes(const QString &text)
{
    return text.contains(QLatin1Char(',')) || text.startsWith(QLatin1Char(' ')) ||
           text.startsWith(QLatin1Char('\t')) || text.startsWith(QLatin1Char('"'));
}

Outcome<QByteArray> writeTableFile(const League &league)
{
    const Table &table = league.table;
    const Outcome<int> teams = teamCount(table.teamCount);
    if (!teams.ok())
        return teams.refusal();
    // A table whose games were never set keeps the line empty.
    const Outcome<int> games =
        table.gamesPerTeam.isEmpty() ? Outcome<int>::success(0) : gamesPerTeam(table.gamesPerTeam);
    if (!games.ok())
        return games.refusal();

    for (int row = 1; row <= teams.value(); ++row) {
        const QString fault = deductionFault(table.deduction(row));
        if (!fault.isEmpty()) {
            return Outcome<QByteArray>::refusal(
                QStringLiteral("Снятие очков (%1): %2.")
                    .arg(rowDescription(row, table.name(row)), fault));
        }
    }

    if (league.regulation != 0 && !namedRegulation(league.regulation)) {
        return Outcome<QByteArray>::refusal(
            QStringLiteral("Регламент с кодом %1 этой версии программы неизвестен: таблицу "
                           "нельзя сохранить с ним.")
                .arg(league.regulation));
    }

    const QString unstorable = unstorableMatch(league, teams.value());
    if (!unstorable.isEmpty())
        return Outcome<QByteArray>::refusal(unstorable);
    const QString unstorableInCalendar = unstorableFixture(league, teams.value());
    if (!unstorableInCalendar.isEmpty())
        return Outcome<QByteArray>::refusal(unstorableInCalendar);

    const Lines values = linesOf(league, teams.value());
    const std::vector<Line> &written = values.lines();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(written.size()));
    for (std::size_t i = 0; i < written.size(); ++i) {
        const Line &line = written[i];
        const int number = static_cast<int>(i) + 1;
        if (hasLineBreak(line.text)) {
            return Outcome<QByteArray>::refusal(
                QStringLiteral("%1 содержит перевод строки, а в файле таблицы каждое значение "
                               "занимает одну строку.")
                    .arg(describe(league, teams.value(), number)));
        }
        const bool quotable = line.kind == Kind::Text || line.kind == Kind::Cell;
        if (!quotable || !needsQuotes(line.text)) {
            lines << line.text;
        } else if (line.text.contains(QLatin1Char('"'))) {
            return Outcome<QByteArray>::refusal(
                QStringLiteral("%1 нельзя сохранить: в нём есть двойная кавычка, а сам текст "
                               "начинается с пробела или кавычки либо содержит запятую.")
                    .arg(describe(league, teams.value(), number)));
        } else {
            lines << QLatin1Char('"') + line.text + QLatin1Char('"');
        }
    }
    const Outcome<QByteArray> bytes = encodeLines(lines);
    if (!bytes.ok()) {
        // Named by the value that holds the character, as the user typed it.
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (const std::optional<QString> character =
                    characterOutsideCodePage(written[i].text)) {
                return Outcome<QByteArray>::refusal(
                    QStringLiteral("%1 нельзя сохранить: символа «%2» нет в кодировке "
                                   "Windows-1251, в которой программа хранит файлы.")
                        .arg(describe(league, teams.value(), static_cast<int>(i) + 1), *character));
            }
        }
        return bytes;
    }

    // The file is read back before anything is written, so that a table is
    // never saved in a form that would open differently.
    const Outcome<StoredTable> stored = readTableFile(bytes.value());
    const int differing =
        stored.ok()
            ? firstDifference(
                  written,
                  linesOf(openedLeague(League(), stored.value()), stored.value().teams).lines())
            : 1;
    if (differing) {
        return Outcome<QByteArray>::refusal(
            QStringLiteral("%1 не прочитается из файла таким, каким записан.")
                .arg(describe(league, teams.value(), differing)));
    }
    return bytes;
}

Outcome<StoredTable> readTableFile(const QByteArray &bytes)
{
    if (bytes.size() > kMaxTableFileBytes)
        return Outcome<StoredTable>::refusal(notATable(QStringLiteral("он слишком велик")));

    // The program writes Windows-1251; a table that a text editor saved
    // again in UTF-8 comes back with its names as they were.
    FieldReader reader(decodeUtf8OrWindows1251(bytes));
    const QString earlyEnd = notATable(QStringLiteral("он кончается раньше, чем таблица"));
    StoredTable stored;

    const std::optional<QString> countField = reader.next();
    if (!countField)
        return Outcome<StoredTable>::refusal(notATable(QStringLiteral("он пуст")));
    const std::optional<int> teams = byteField(*countField);
    if (!teams || *teams < kMinTeams || *teams > kMaxTeams) {
        return Outcome<StoredTable>::refusal(notATable(whyNoTeamCount(bytes, *countField)));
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

League openedLeague(const League &current, const StoredTable &stored)
{
    League league;
    league.table = openedTable(current.table, stored);
    league.matches = stored.matches;
    league.calendar = stored.calendar;
    league.regulation = stored.regulation;
    return league;
}

bool holdsTableFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (info.suffix().compare(QStringLiteral("tab"), Qt::CaseInsensitive) == 0)
        return true;
    const Outcome<QByteArray> bytes = readWholeFile(path, kMaxTableFileBytes);
    return bytes.ok() && readTableFile(bytes.value()).ok();
}
