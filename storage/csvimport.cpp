#include "storage/csvimport.h"

#include "model/calendar.h"
#include "model/numbers.h"

#include "model/journal.h"
#include "storage/encoding.h"

#include <QSet>

#include <array>

namespace {

// A record and the line of the file it starts on.
struct Record {
    int line = 0;
    QStringList fields;
};

// Splits the text into records by RFC 4180, with CR LF or LF alone ending a
// record. A quote inside an unquoted field, anything but a separator or the
// end of the record after a closing quote, and a quote left open are
// refused by the line they are on.
class CsvSplitter {
public:
    CsvSplitter(const QString &text, QChar separator) : m_text(text), m_separator(separator) {}

    Outcome<QList<Record>> records()
    {
        QList<Record> all;
        while (m_pos < m_text.size()) {
            Record record{m_line, {}};
            for (;;) {
                const Outcome<QString> field = nextField();
                if (!field.ok())
                    return field.refusal();
                record.fields.append(field.value());
                if (m_pos >= m_text.size())
                    break;
                const QChar after = m_text.at(m_pos);
                if (after == m_separator) {
                    ++m_pos;
                    continue;
                }
                // The end of the record: LF or CR LF.
                if (after == u'\r')
                    ++m_pos;
                if (m_pos < m_text.size() && m_text.at(m_pos) == u'\n')
                    ++m_pos;
                ++m_line;
                break;
            }
            all.append(record);
        }
        return Outcome<QList<Record>>::success(all);
    }

private:
    bool endsField(qsizetype at) const
    {
        if (at >= m_text.size())
            return true;
        const QChar c = m_text.at(at);
        return c == m_separator || c == u'\n' ||
               (c == u'\r' && (at + 1 >= m_text.size() || m_text.at(at + 1) == u'\n'));
    }

    Outcome<QString> nextField()
    {
        QString field;
        if (m_pos < m_text.size() && m_text.at(m_pos) == u'"') {
            const int opened = m_line;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size()) {
                    return Outcome<QString>::refusal(
                        QStringLiteral("Строка %1: кавычка открыта и не закрыта до конца файла.")
                            .arg(opened));
                }
                const QChar c = m_text.at(m_pos++);
                if (c == u'"') {
                    if (m_pos < m_text.size() && m_text.at(m_pos) == u'"') {
                        field += u'"';
                        ++m_pos;
                        continue;
                    }
                    break;
                }
                if (c == u'\n')
                    ++m_line;
                field += c;
            }
            if (!endsField(m_pos)) {
                return Outcome<QString>::refusal(
                    QStringLiteral("Строка %1: после закрывающей кавычки поля идёт не "
                                   "разделитель.")
                        .arg(m_line));
            }
            return Outcome<QString>::success(field);
        }
        while (!endsField(m_pos)) {
            const QChar c = m_text.at(m_pos++);
            if (c == u'"') {
                return Outcome<QString>::refusal(
                    QStringLiteral("Строка %1: кавычка внутри поля без кавычек; поле с "
                                   "кавычкой пишется в кавычках, а сама она удваивается.")
                        .arg(m_line));
            }
            field += c;
        }
        return Outcome<QString>::success(field);
    }

    const QString &m_text;
    QChar m_separator;
    qsizetype m_pos = 0;
    int m_line = 1;
};

enum Column { DateColumn, HomeColumn, AwayColumn, HomeGoalsColumn, AwayGoalsColumn, Columns };

// The names each column goes by, compared without regard to case.
const std::array<QStringList, Columns> kColumnNames{
    QStringList{QStringLiteral("Date"), QStringLiteral("Дата")},
    QStringList{QStringLiteral("HomeTeam"), QStringLiteral("Хозяева")},
    QStringList{QStringLiteral("AwayTeam"), QStringLiteral("Гости")},
    QStringList{QStringLiteral("FTHG"), QStringLiteral("Голы хозяев")},
    QStringList{QStringLiteral("FTAG"), QStringLiteral("Голы гостей")},
};

// Where each column stands in the header, -1 when it is missing.
std::array<int, Columns> columnsOf(const QStringList &header)
{
    std::array<int, Columns> at;
    at.fill(-1);
    for (int index = 0; index < header.size(); ++index) {
        QString name = header.at(index).trimmed();
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        for (int column = 0; column < Columns; ++column) {
            if (at[column] >= 0)
                continue;
            for (const QString &known : kColumnNames[column]) {
                if (name.compare(known, Qt::CaseInsensitive) == 0)
                    at[column] = index;
            }
        }
    }
    return at;
}

// The separator is the one that makes the first line name the home and away
// columns; a comma when neither does.
QChar separatorOf(const QString &text)
{
    const QString firstLine = text.left(text.indexOf(u'\n'));
    for (const QChar separator : {QChar(u','), QChar(u';')}) {
        const std::array<int, Columns> at = columnsOf(firstLine.split(separator));
        if (at[HomeColumn] >= 0 && at[AwayColumn] >= 0)
            return separator;
    }
    return QChar(u',');
}

// Dates as the data sets write them: 11/08/2023, 11/08/23, 11.08.2023,
// 2023-08-11. No value for a text that is none of these.
std::optional<QDate> readImportDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDate();
    for (const QString &format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"),
                                  QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid())
            return date;
    }
    // Two-digit years are this century's, as in the seasons such files cover.
    for (const QString &format : {QStringLiteral("dd/MM/yy"), QStringLiteral("d/M/yy")}) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid())
            return date.addYears(100);
    }
    return std::nullopt;
}

} // namespace

Outcome<CsvImport> readCsvImport(const QByteArray &bytes)
{
    if (bytes.size() > kMaxImportBytes) {
        return Outcome<CsvImport>::refusal(
            QStringLiteral("Файл больше %1 МБ: это не календарь и не результаты одного сезона.")
                .arg(kMaxImportBytes / 1024 / 1024));
    }
    if (isNoText(bytes)) {
        return Outcome<CsvImport>::refusal(
            QStringLiteral("В нём не текст, а календарь или результаты пишутся в текстовом "
                           "файле CSV."));
    }
    CsvImport imported;
    const QString text = decodeUtf8OrWindows1251(bytes, &imported.encoding);
    imported.separator = separatorOf(text);
    CsvSplitter splitter(text, imported.separator);
    const Outcome<QList<Record>> records = splitter.records();
    if (!records.ok())
        return records.refusal();
    if (records.value().isEmpty())
        return Outcome<CsvImport>::refusal(QStringLiteral("Файл пуст."));

    const std::array<int, Columns> at = columnsOf(records.value().first().fields);
    const auto named = [](Column column) {
        return QStringLiteral("«%1»").arg(kColumnNames[column].join(QStringLiteral("» или «")));
    };
    for (const Column column : {DateColumn, HomeColumn, AwayColumn}) {
        if (at[column] < 0) {
            return Outcome<CsvImport>::refusal(
                QStringLiteral("В первой строке файла нет столбца %1.").arg(named(column)));
        }
    }
    if ((at[HomeGoalsColumn] < 0) != (at[AwayGoalsColumn] < 0)) {
        const Column missing = at[HomeGoalsColumn] < 0 ? HomeGoalsColumn : AwayGoalsColumn;
        return Outcome<CsvImport>::refusal(
            QStringLiteral("В первой строке файла нет столбца %1, а голы другой стороны есть.")
                .arg(named(missing)));
    }

    for (qsizetype r = 1; r < records.value().size(); ++r) {
        const Record &record = records.value().at(r);
        bool blank = true;
        for (const QString &field : record.fields)
            blank = blank && field.trimmed().isEmpty();
        if (blank)
            continue;
        const auto refuse = [&record](const QString &why) {
            return Outcome<CsvImport>::refusal(
                QStringLiteral("Строка %1: %2.").arg(record.line).arg(why));
        };
        const auto field = [&record, &at](Column column) {
            return at[column] >= 0 && at[column] < record.fields.size()
                       ? record.fields.at(at[column]).trimmed()
                       : QString();
        };
        ImportedRow row;
        row.line = record.line;
        row.home = field(HomeColumn);
        row.away = field(AwayColumn);
        if (row.home.isEmpty() || row.away.isEmpty())
            return refuse(QStringLiteral("не названы обе команды"));
        if (row.home == row.away)
            return refuse(QStringLiteral("команда «%1» играет сама с собой").arg(row.home));
        const std::optional<QDate> date = readImportDate(field(DateColumn));
        if (!date) {
            return refuse(QStringLiteral("дата «%1», а нужна дата вида 11/08/2023 или "
                                         "11.08.2023")
                              .arg(field(DateColumn).left(40)));
        }
        row.date = *date;
        const QString homeGoals = field(HomeGoalsColumn);
        const QString awayGoals = field(AwayGoalsColumn);
        if (homeGoals.isEmpty() != awayGoals.isEmpty())
            return refuse(QStringLiteral("указаны голы только одной команды"));
        if (!homeGoals.isEmpty()) {
            row.homeGoals = readGoals(homeGoals);
            row.awayGoals = readGoals(awayGoals);
            if (!row.homeGoals || !row.awayGoals) {
                return refuse(QStringLiteral("счёт «%1:%2», а нужны целые числа от 0 до %3")
                                  .arg(homeGoals.left(40), awayGoals.left(40))
                                  .arg(kMostGoals));
            }
        }
        imported.rows.append(row);
    }
    return Outcome<CsvImport>::success(imported);
}

namespace {

QStringList tableTeams(const Table &table)
{
    QStringList teams;
    const int count = readTeamCount(table.teamCount).value_or(0);
    for (int row = 1; row <= count; ++row)
        teams << table.name(row);
    return teams;
}

QString sentenceAfter(const QString &message)
{
    return message.left(1).toLower() + message.mid(1);
}

} // namespace

QStringList unknownTeams(const CsvImport &import, const Table &table)
{
    const QStringList teams = tableTeams(table);
    QStringList unknown;
    for (const ImportedRow &row : import.rows) {
        for (const QString &side : {row.home, row.away}) {
            if (!teams.contains(side) && !unknown.contains(side))
                unknown << side;
        }
    }
    return unknown;
}

Outcome<ImportPlan> planImport(const League &league, const CsvImport &import,
                               const QHash<QString, QString> &names)
{
    const QStringList teams = tableTeams(league.table);
    ImportPlan plan{league, {}};
    // The rounds each team plays in, and the unplayed fixtures by their teams.
    QHash<QString, QSet<int>> busy;
    QHash<QString, QList<int>> unplayed;
    const CalendarPlay play = calendarPlay(league);
    for (int index = 0; index < league.calendar.size(); ++index) {
        const Fixture &fixture = league.calendar.at(index);
        busy[fixture.home].insert(fixture.round);
        busy[fixture.away].insert(fixture.round);
        if (play.matchOf.at(index) < 0)
            unplayed[fixture.home + QChar(u'\n') + fixture.away].append(fixture.round);
    }
    for (const ImportedRow &row : import.rows) {
        const QString notDone = QStringLiteral("Импорт не выполнен: строка %1: ").arg(row.line);
        const QString home = names.value(row.home, row.home);
        const QString away = names.value(row.away, row.away);
        for (const QString &side : {home, away}) {
            if (!teams.contains(side)) {
                return Outcome<ImportPlan>::refusal(
                    notDone + QStringLiteral("команды «%1» нет в таблице.").arg(side));
            }
        }
        QList<int> &waiting = unplayed[home + QChar(u'\n') + away];
        int round = 0;
        if (!waiting.isEmpty()) {
            round = waiting.takeFirst();
        } else {
            round = 1;
            while (busy[home].contains(round) || busy[away].contains(round))
                ++round;
            const Outcome<League> added =
                addFixture(plan.league, Fixture{round, home, away, row.date});
            if (!added.ok())
                return Outcome<ImportPlan>::refusal(notDone + sentenceAfter(added.message()));
            plan.league = added.value();
            busy[home].insert(round);
            busy[away].insert(round);
        }
        if (row.played()) {
            const Outcome<League> added = addMatch(
                plan.league, Match{home, away, *row.homeGoals, *row.awayGoals, round, row.date});
            if (!added.ok())
                return Outcome<ImportPlan>::refusal(notDone + sentenceAfter(added.message()));
            plan.league = added.value();
        }
        plan.rounds << round;
    }
    return Outcome<ImportPlan>::success(plan);
}
