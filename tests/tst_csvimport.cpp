/*
 * Feeds CSV bytes to readCsvImport and checks what comes back: the rows, the encoding and
 * separator found, or the text of the refusal. Stored seasons are read from disk by fixture, while
 * the quoting and refusal cases are written out in the code. Rows are flattened to text by
 * described and rowsOf, so one string comparison covers line number, date, teams and score. The
 * three tests share no state; each takes its cases from the function of the same name ending in
 * _data.
 */
#include "storage/csvimport.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

// Qt Test finds the slots by name and fills a test's table from the slot called the same with
// _data added, so a pair must be renamed together.
class CsvImportTest : public QObject {
    Q_OBJECT

private slots:
    void readsPublishedSeasons_data();
    void readsPublishedSeasons();
    void readsQuotedFields_data();
    void readsQuotedFields();
    void refusesABadRowByItsLine_data();
    void refusesABadRowByItsLine();
};

namespace {

// Returns an empty array when the file cannot be opened, which the caller tests before parsing.
// Left unchecked, a missing file would look like a refusal of an empty one.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(VELMAR_TEST_DATA "/import/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// "line date home–away score", the score "-" for a fixture to be played.
QString described(const ImportedRow &row)
{
    // The goals are dereferenced only where played() holds; a row without them takes the other
    // branch.
    const QString score = row.played()
                              ? QStringLiteral("%1:%2").arg(*row.homeGoals).arg(*row.awayGoals)
                              : QStringLiteral("-");
    // The number fills %1 first; the four texts then go in together, so a percent sign in a team
    // name is not taken for a place marker. A row without a date gives an empty text, leaving two
    // spaces after the line number.
    return QStringLiteral("%1 %2 %3–%4 %5")
        .arg(row.line)
        .arg(row.date.toString(QStringLiteral("dd.MM.yyyy")), row.home, row.away, score);
}

QString rowsOf(const CsvImport &imported)
{
    QStringList all;
    for (const ImportedRow &row : imported.rows)
        all << described(row);
    return all.join(u'|');
}

} // namespace

void CsvImportTest::readsPublishedSeasons_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("played");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("a football data set: commas, more columns than read")
        << "premier_league_2023_24_first_round.csv"
        << "UTF-8"
        << "," << 10 << 10 << "2 11.08.2023 Burnley–Man City 0:3"
        << "11 14.08.2023 Man United–Wolves 1:0";
    QTest::newRow("Russian columns, semicolons, Windows-1251, the last round to play")
        << "premier_league_2023_24_last_rounds_1251.csv"
        << "Windows-1251"
        << ";" << 20 << 10 << "2 11.05.2024 Ньюкасл Юнайтед–Брайтон энд Хоув Альбион 1:1"
        << "21 19.05.2024 Шеффилд Юнайтед–Тоттенхэм Хотспур -";
    // The mark must not stick to the first column name, and the encoding is still reported as
    // plain UTF-8.
    QTest::newRow("UTF-8 with a byte order mark, every text quoted, line feeds alone")
        << "premier_league_2023_24_first_round_bom.csv"
        << "UTF-8"
        << "," << 10 << 10 << "2 11.08.2023 Бернли–Манчестер Сити 0:3"
        << "11 14.08.2023 Манчестер Юнайтед–Вулверхэмптон Уондерерс 1:0";
    QTest::newRow("the whole season the benchmark plays")
        << "../premier_league_2023_24.csv"
        << "UTF-8"
        << "," << 380 << 380 << "2 11.08.2023 Burnley–Man City 0:3"
        << "381 19.05.2024 Sheffield United–Tottenham 0:3";
}

void CsvImportTest::readsPublishedSeasons()
{
    QFETCH(QString, file);
    QFETCH(QString, encoding);
    QFETCH(QString, separator);
    QFETCH(int, rows);
    QFETCH(int, played);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const QByteArray bytes = fixture(file);
    QVERIFY(!bytes.isEmpty());
    const Outcome<CsvImport> imported = readCsvImport(bytes);
    QVERIFY2(imported.ok(), qPrintable(imported.message()));
    QCOMPARE(imported.value().encoding, encoding);
    QCOMPARE(QString(imported.value().separator), separator);
    // The count is compared before first() and last() are called: a mismatch leaves the test here,
    // and neither call is allowed on an empty list.
    QCOMPARE(imported.value().rows.size(), rows);
    int results = 0;
    for (const ImportedRow &row : imported.value().rows)
        results += row.played() ? 1 : 0;
    QCOMPARE(results, played);
    QCOMPARE(described(imported.value().rows.first()), first);
    QCOMPARE(described(imported.value().rows.last()), last);
}

void CsvImportTest::readsQuotedFields_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("rows");

    const QByteArray header = "Date,HomeTeam,AwayTeam,FTHG,FTAG\r\n";
    QTest::newRow("a separator inside quotes")
        << header + "01/09/2024,\"Динамо, Москва\",Заря,2,1\r\n"
        << "2 01.09.2024 Динамо, Москва–Заря 2:1";
    // Inside the quoted field a pair of quotes stands for one, so the name comes out with its own
    // quotes around the first word.
    QTest::newRow("a doubled quote is one quote")
        << header + "01/09/2024,\"\"\"Искра\"\" Омск\",Заря,0,0\r\n"
        << "2 01.09.2024 \"Искра\" Омск–Заря 0:0";
    QTest::newRow("a line break inside quotes, the next record counted after it")
        << header + "01/09/2024,\"Искра\nОмск\",Заря,1,1\r\n08/09/2024,Заря,Восход,,\r\n"
        << "2 01.09.2024 Искра\nОмск–Заря 1:1|4 08.09.2024 Заря–Восход -";
    QTest::newRow("blank records and a missing last line end")
        << header + ",,,,\r\n\r\n02/09/2024,Искра,Заря,3,0"
        << "4 02.09.2024 Искра–Заря 3:0";
    // Three spellings of 1 September 2024 are read as the same day, 1/9/24 with the day first and
    // a two-digit year. The last row has no date and is accepted.
    QTest::newRow("no score columns: every row a fixture, dates in several forms")
        << QByteArray("Date,HomeTeam,AwayTeam\n2024-09-01,Искра,Заря\n"
                      "01.09.2024,Заря,Искра\n1/9/24,Искра,Восход\n,Восход,Заря\n")
        << "2 01.09.2024 Искра–Заря -|3 01.09.2024 Заря–Искра -|4 01.09.2024 Искра–Восход "
           "-|5  Восход–Заря -";
    // Values are matched by column name: ftag comes before fthg, so 1;2 is read as two goals for
    // the home side and one for the guests.
    QTest::newRow("column names in another case and order")
        << QByteArray("hometeam;AWAYTEAM;date;ftag;fthg\nИскра;Заря;01/09/2024;1;2\n")
        << "2 01.09.2024 Искра–Заря 2:1";
}

void CsvImportTest::readsQuotedFields()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, rows);
    const Outcome<CsvImport> imported = readCsvImport(bytes);
    QVERIFY2(imported.ok(), qPrintable(imported.message()));
    QCOMPARE(rowsOf(imported.value()), rows);
}

void CsvImportTest::refusesABadRowByItsLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QByteArray header = "Date,HomeTeam,AwayTeam,FTHG,FTAG\r\n";
    const QByteArray good = "01/09/2024,Искра,Заря,2,1\r\n";
    QTest::newRow("a score that is no number")
        << header + good + "02/09/2024,Заря,Восход,два,1\r\n"
        << "Строка 3: счёт «два:1», а нужны целые числа от 0 до 999.";
    QTest::newRow("a negative score") << header + good + good + "02/09/2024,Заря,Восход,-1,1\r\n"
                                      << "Строка 4: счёт «-1:1», а нужны целые числа от 0 до 999.";
    QTest::newRow("one score without the other") << header + "02/09/2024,Заря,Восход,1,\r\n"
                                                 << "Строка 2: указаны голы только одной команды.";
    // The form is right but the day does not exist, which must be refused rather than rolled over
    // into March.
    QTest::newRow("a date that is no day")
        << header + "31/02/2024,Заря,Восход,1,1\r\n"
        << "Строка 2: дата «31/02/2024», а нужна дата вида 11/08/2023 или 11.08.2023.";
    QTest::newRow("a team missing") << header + "01/09/2024,,Восход,1,1\r\n"
                                    << "Строка 2: не названы обе команды.";
    // Fields missing from the end of a record count as empty, so this gives the same message as a
    // blank team name.
    QTest::newRow("a short record") << header + good + "01/09/2024,Заря\r\n"
                                    << "Строка 3: не названы обе команды.";
    QTest::newRow("the same team on both sides") << header + "01/09/2024,Заря,Заря,1,1\r\n"
                                                 << "Строка 2: команда «Заря» играет сама с собой.";
    QTest::newRow("a quote inside an unquoted field")
        << header + good + "01/09/2024,Искра \"М\",Заря,1,1\r\n"
        << "Строка 3: кавычка внутри поля без кавычек; поле с кавычкой пишется в кавычках, а "
           "сама она удваивается.";
    QTest::newRow("text after a closing quote")
        << header + "01/09/2024,\"Искра\" М,Заря,1,1\r\n"
        << "Строка 2: после закрывающей кавычки поля идёт не разделитель.";
    // The open quote swallows the good row after it; the line named is the one where the record
    // began, 3.
    QTest::newRow("a quote left open") << header + good + "01/09/2024,\"Искра,Заря,1,1\r\n" + good
                                       << "Строка 3: кавычка открыта и не закрыта до конца файла.";
    QTest::newRow("no column of away teams")
        << QByteArray("Date,HomeTeam,Visitors\r\n")
        << "В первой строке файла нет столбца «AwayTeam» или «Гости».";
    QTest::newRow("no column of dates") << QByteArray("HomeTeam,AwayTeam\r\n")
                                        << "В первой строке файла нет столбца «Date» или «Дата».";
    // With neither goal column a table is read as fixtures; with one of the two it is refused from
    // the header alone.
    QTest::newRow("the goals of one side only")
        << QByteArray("Date,HomeTeam,AwayTeam,FTHG\r\n")
        << "В первой строке файла нет столбца «FTAG» или «Голы гостей», а голы другой стороны "
           "есть.";
    QTest::newRow("an empty file") << QByteArray() << "Файл пуст.";
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    // The literal is split after the first escape, since E is a hexadecimal digit and would be
    // read as part of it.
    QTest::newRow("a program, no text")
        << QByteArray("\x7f"
                      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0\"\n",
                      25)
        << "В нём не текст, а календарь или результаты пишутся в текстовом файле CSV.";
}

void CsvImportTest::refusesABadRowByItsLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const Outcome<CsvImport> imported = readCsvImport(bytes);
    // The outcome has to be a refusal before its message is read. The whole text is compared, so a
    // change of wording in the reader needs a change here.
    QVERIFY(!imported.ok());
    QCOMPARE(imported.message(), message);
}

// Runs without an application object, which none of these tests uses.
QTEST_APPLESS_MAIN(CsvImportTest)
#include "tst_csvimport.moc"
