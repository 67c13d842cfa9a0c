/*
 * Checks that the table file format survives the trip in both directions and that unusable input
 * is refused with a message a user can act on. Bytes go through readTableFile into a StoredTable,
 * then through openedTable or openedLeague into a Table or League, and writeTableFile turns that
 * back into bytes to compare. The file is a run of lines: team count, seven cells per team, names,
 * priority, tournament, games, then optional sections under bracketed tags. Golden files pin exact
 * bytes, while small files built in code vary single lines or sections. Writing to disk is tested
 * apart from the format, through writeWholeFile.
 */
#include "golden.h"
#include "model/journal.h"
#include "model/regulation.h"
#include "model/sort.h"
#include "seasons.h"
#include "storage/encoding.h"
#include "storage/files.h"
#include "storage/tablefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Qt Test runs the private slots in the order declared here. A slot with the suffix _data fills
// the rows for the slot of the same name, which then runs once per row, so the two have to be
// renamed together. A new test must be declared here, or it will not run.
class TableFileTest : public QObject {
    Q_OBJECT

private slots:
    void readsAndWritesGoldenFilesByteForByte_data();
    void readsAndWritesGoldenFilesByteForByte();
    void readsTheThreeTeamExample();
    void readsFieldsByTheFileRules_data();
    void readsFieldsByTheFileRules();
    void refusesWhatIsNoTable_data();
    void refusesWhatIsNoTable();
    void saysWhatTheFileIsInstead_data();
    void saysWhatTheFileIsInstead();
    void readsATableSavedAgainInUtf8_data();
    void readsATableSavedAgainInUtf8();
    void deductionsComeBackAsSaved();
    void writesARealSeasonWithDeductionsByteForByte();
    void readsTheDeductionsSection_data();
    void readsTheDeductionsSection();
    void refusesABrokenDeductionsSection_data();
    void refusesABrokenDeductionsSection();
    void awkwardTextsComeBackAsSaved_data();
    void awkwardTextsComeBackAsSaved();
    void ordinaryTextsAreWrittenUnchanged();
    void refusesWhatItCannotStore_data();
    void refusesWhatItCannotStore();
    void refusesAReasonWithoutPoints();
    void opensOverTheTableOnScreen_data();
    void opensOverTheTableOnScreen();
    void refusedSaveSaysWhyAndWritesNothing_data();
    void refusedSaveSaysWhyAndWritesNothing();
    void keepsAWholeSeasonOfMatches();
    void readsTheMatchesSection_data();
    void readsTheMatchesSection();
    void refusesABrokenMatchesSection_data();
    void refusesABrokenMatchesSection();
    void refusesMatchesItCannotStore_data();
    void refusesMatchesItCannotStore();
    void keepsEachRegulation_data();
    void keepsEachRegulation();
    void refusesARegulationItDoesNotKnow_data();
    void refusesARegulationItDoesNotKnow();
    void thePremierLeagueFileSortsUnderItsOwnRule();
};

namespace {

// The encoding result is taken unchecked, so the texts passed in must exist in Windows-1251. The
// line end follows the last text too; a test that needs a file without it has to cut it off.
QByteArray lines(const QStringList &texts, const char *end = "\r\n")
{
    QByteArray bytes;
    for (const QString &text : texts)
        bytes += encodeWindows1251(text).value() + end;
    return bytes;
}

// A two-team file with the given cell texts in row 1 and everything else plain.
QStringList twoTeamLines(const QString &firstCell, const QString &games = QStringLiteral("6"))
{
    // Other tests change or cut these lines by index: 0 is the count, 1 to 14 the cells, 15 and 16
    // the names, 17 the priority, 18 the tournament and 19 the games. That makes 20 lines, which
    // is 4 + 8 * 2. Inserting a line here would shift those indexes without any compile error.
    QStringList texts{QStringLiteral("2"), firstCell};
    for (int i = 2; i <= 14; ++i)
        texts << QStringLiteral("0");
    // The blanks around the priority are how the writer puts it too, as keepsEachRegulation
    // checks.
    texts << QStringLiteral("Искра") << QStringLiteral("Заря") << QStringLiteral(" 1 ")
          << QStringLiteral("Кубок") << games;
    return texts;
}

// Opens the stored data over an empty table, so what a test finds in the result came from the file
// and not from an earlier table on screen.
Table tableFrom(const StoredTable &stored)
{
    return openedTable(Table(), stored);
}

} // namespace

void TableFileTest::readsAndWritesGoldenFilesByteForByte_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    // A size of -1 in the second row switches the size check off; 109 is checked exactly.
    QTest::newRow("three teams, 109 bytes") << "three_teams.tab" << 109;
    QTest::newRow("twenty teams, long names, empty cells and tournament")
        << "twenty_teams.tab" << -1;
}

// Goes the whole way round: bytes, stored data, table, bytes. A fault in reading or in writing
// shows as a difference, unless both halves err in matching ways; readsTheThreeTeamExample guards
// against that by checking the read values themselves.
void TableFileTest::readsAndWritesGoldenFilesByteForByte()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    const QByteArray bytes = golden(file);
    if (size >= 0)
        QCOMPARE(bytes.size(), size);
    const Outcome<StoredTable> stored = readTableFile(bytes);
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    // One line for the count, seven cells and one name per team, and three closing lines give 4 +
    // 8 * teams. For three teams that is 28.
    QCOMPARE(bytes.count("\r\n"), 4 + 8 * stored.value().teams);
    const Outcome<QByteArray> written = writeTableFile(tableFrom(stored.value()));
    QVERIFY2(written.ok(), qPrintable(written.message()));
    VERIFY_GOLDEN(written.value(), file);
}

void TableFileTest::readsTheThreeTeamExample()
{
    const Outcome<StoredTable> stored = readTableFile(golden(QStringLiteral("three_teams.tab")));
    QVERIFY(stored.ok());
    const StoredTable &table = stored.value();
    QCOMPARE(table.teams, 3);
    // Cells are stored row after row, seven to a row, so row 1 starts at index 0 and row 3 at 7 *
    // (3 - 1) = 14.
    QCOMPARE(table.cells.mid(0, 7), QStringList({"2", "2", "0", "0", "5", "1", "6"}));
    QCOMPARE(table.cells.mid(14, 7), QStringList({"2", "0", "1", "1", "1", "3", "1"}));
    QCOMPARE(table.names, QStringList({"Искра", "Заря", "Восход"}));
    QCOMPARE(table.priority, 1);
    QCOMPARE(table.tournament, QStringLiteral("Кубок района"));
    QCOMPARE(table.games, 4);
}

void TableFileTest::readsFieldsByTheFileRules_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("firstCell");
    QTest::addColumn<int>("games");

    QTest::newRow("07 comes back as 7") << lines(twoTeamLines("07")) << "7" << 6;
    QTest::newRow("+5 comes back as 5") << lines(twoTeamLines("+5")) << "5" << 6;
    QTest::newRow("blanks before a field are skipped") << lines(twoTeamLines("   12")) << "12" << 6;
    // A number with a fraction is normalised, so trailing zeros do not survive a reading.
    QTest::newRow("a fraction keeps its shortest form")
        << lines(twoTeamLines("2.50")) << "2.5" << 6;
    QTest::newRow("an exponent becomes plain digits") << lines(twoTeamLines("1e2")) << "100" << 6;
    // A double would round this run of nines up to a power of ten, so whole digits have to be kept
    // as digits. Only the leading zero may go.
    QTest::newRow("a whole number keeps every digit")
        << lines(twoTeamLines("099999999999999999999")) << "99999999999999999999" << 6;
    QTest::newRow("minus zero is zero") << lines(twoTeamLines("-000")) << "0" << 6;
    // The byte 0xA0 is the no-break space: a blank around a number at either end.
    QTest::newRow("a no-break space after whole digits")
        << lines(twoTeamLines(QStringLiteral("99999999999999999999\u00A0")))
        << "99999999999999999999" << 6;
    QTest::newRow("a no-break space before a number")
        << lines(twoTeamLines(QStringLiteral("\u00A012"))) << "12" << 6;
    // 1e400 is beyond the range of a double. In a cell it is kept as text, while in the games or
    // priority line it makes the file unreadable, as refusesWhatIsNoTable shows.
    QTest::newRow("a number too large for the reader stays text")
        << lines(twoTeamLines("1e400")) << "1e400" << 6;
    QTest::newRow("a text cell stays text") << lines(twoTeamLines("abc")) << "abc" << 6;
    // Quotes switch off both the skipping of blanks and the reading as a number: without them this
    // cell would come back as 5.
    QTest::newRow("a quoted cell stays text") << lines(twoTeamLines("\" 5\"")) << " 5" << 6;
    // A quote that is not closed must not swallow the next lines, or the fields after it would all
    // shift. The tab stays because it stands inside the quote.
    QTest::newRow("a quote runs to the line end at most")
        << lines(twoTeamLines("\"\t1")) << "\t1" << 6;
    // An empty games line is accepted as 0, but the line has to be there: a file that stops before
    // it is refused.
    QTest::newRow("an empty games line reads 0") << lines(twoTeamLines("1", "")) << "1" << 0;
    QTest::newRow("games that are no number read 0") << lines(twoTeamLines("1", "abc")) << "1" << 0;
    QTest::newRow("games take the number they begin with")
        << lines(twoTeamLines("1", "12abc")) << "1" << 12;
    QTest::newRow("line feeds alone") << lines(twoTeamLines("3"), "\n") << "3" << 6;
    // Cuts the final CR and LF, two bytes, so the file ends right after the digit of the games.
    QTest::newRow("no line end after the last line")
        << lines(twoTeamLines("3")).chopped(2) << "3" << 6;
    // Lines after the games that do not form a section are ignored rather than refused.
    QTest::newRow("what follows the games is not read") << lines(twoTeamLines("3") << "garbage"
                                                                                   << "1,2,3")
                                                        << "3" << 6;
}

void TableFileTest::readsFieldsByTheFileRules()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, firstCell);
    QFETCH(int, games);
    const Outcome<StoredTable> stored = readTableFile(bytes);
    // The names and the tournament are checked for each row as well, because a field read too long
    // or too short would push them out of place.
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    QCOMPARE(stored.value().cells.first(), firstCell);
    QCOMPARE(stored.value().games, games);
    QCOMPARE(stored.value().names, QStringList({"Искра", "Заря"}));
    QCOMPARE(stored.value().tournament, QStringLiteral("Кубок"));
}

void TableFileTest::refusesWhatIsNoTable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QStringList countOne = twoTeamLines("1");
    countOne[0] = QStringLiteral("1");
    QStringList countTwentyOne = twoTeamLines("1");
    countTwentyOne[0] = QStringLiteral("21");
    // Index 17 is the priority line; 255 is the highest value the reader accepts there.
    QStringList priorityTooBig = twoTeamLines("1");
    priorityTooBig[17] = QStringLiteral("256");

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("one team") << lines(countOne);
    QTest::newRow("twenty-one teams") << lines(countTwentyOne);
    QTest::newRow("count is a word") << lines({"Кубок района", "", "И В Н"});
    QTest::newRow("priority above 255") << lines(priorityTooBig);
    // The value is the one that would land in the games if the tournament "Кубок, 2002" were split
    // at its comma. awkwardTextsComeBackAsSaved checks that the writer prevents this.
    QTest::newRow("games above 255, the comma in a name's place")
        << lines(twoTeamLines("1", "2002"));
    QTest::newRow("negative games") << lines(twoTeamLines("1", "-1"));
    QTest::newRow("games too large to be a number") << lines(twoTeamLines("1", "1e400"));
    QStringList priorityHuge = twoTeamLines("1");
    priorityHuge[17] = QStringLiteral(" 1e400 ");
    QTest::newRow("priority too large to be a number") << lines(priorityHuge);
    QTest::newRow("ends before the games") << lines(twoTeamLines("1").mid(0, 19));
    QTest::newRow("ends inside the cells") << lines(twoTeamLines("1").mid(0, 5));
    QTest::newRow("a text table") << golden(QStringLiteral("three_teams.txt"));
    // One byte over the limit, which is the smallest size that has to be refused.
    QTest::newRow("larger than a table can be") << QByteArray(kMaxTableFileBytes + 1, '1');
}

void TableFileTest::refusesWhatIsNoTable()
{
    QFETCH(QByteArray, bytes);
    const Outcome<StoredTable> stored = readTableFile(bytes);
    QVERIFY(!stored.ok());
    // The beginning is the same for each of these refusals; what follows it is checked in
    // saysWhatTheFileIsInstead.
    QVERIFY(stored.message().startsWith(QStringLiteral("Это не таблица")));
}

void TableFileTest::saysWhatTheFileIsInstead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // The literal is split after \x7f because E is a hexadecimal digit and would otherwise be read
    // as part of the escape. The length 24 is given because the bytes contain zeros, at which a
    // plain C string would end.
    QByteArray program("\x7f"
                       "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0",
                       24);
    program += QByteArray(200, '\0');

    QTest::newRow("the text table written for printing")
        << golden(QStringLiteral("three_teams.txt"))
        << QStringLiteral("в нём текстовая таблица для печати, а программа открывает только "
                          "файлы таблиц (*.tab).");
    // The text table has to be recognised without a tournament name to go by. The reason here is
    // shortened, which works because the test compares only the beginning of the message.
    QTest::newRow("a text table without a tournament name")
        << golden(QStringLiteral("twenty_teams.txt"))
        << QStringLiteral("в нём текстовая таблица для печати");
    QTest::newRow("a program, no text") << program << QStringLiteral("в нём не текст.");
    // An empty first line gets its own wording: quoting what stands there, as the next row does,
    // would show an empty pair of quotation marks.
    QTest::newRow("a first line left empty")
        << lines({"", "1", "2"})
        << QStringLiteral("его первая строка пуста, а в ней должно стоять количество команд от "
                          "2 до 20.");
    QTest::newRow("a word where the count stands")
        << lines({"Кубок района", "", "И В Н"})
        << QStringLiteral("в первой строке должно стоять количество команд от 2 до 20, а "
                          "стоит «Кубок района».");
}

void TableFileTest::saysWhatTheFileIsInstead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const Outcome<StoredTable> stored = readTableFile(bytes);
    QVERIFY(!stored.ok());
    // Compares the fixed opening and the reason as one prefix, so nothing can slip in between
    // them, while text after the reason is left unchecked.
    QVERIFY2(stored.message().startsWith(QStringLiteral("Это не таблица программы «Вельмар»: ") +
                                         reason),
             qPrintable(stored.message()));
}

// Covers a table that was opened in a text editor and saved in another encoding, with a byte order
// mark and without one.
void TableFileTest::readsATableSavedAgainInUtf8_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("three teams") << "three_teams.tab" << QByteArray();
    QTest::newRow("a season with deductions, after a byte order mark")
        << "premier_league_2023_24.tab" << QByteArray("\xEF\xBB\xBF");
}

void TableFileTest::readsATableSavedAgainInUtf8()
{
    QFETCH(QString, golden);
    QFETCH(QByteArray, start);
    // The fetched variable hides the function of the same name, hence the leading colons.
    const QByteArray original = ::golden(golden);
    const QByteArray utf8 = start + decodeWindows1251(original).toUtf8();
    // Guards the test itself: a file of pure ASCII would have the same bytes in both encodings,
    // and the rest would prove nothing.
    QVERIFY(utf8 != start + original);

    const Outcome<StoredTable> asSaved = readTableFile(original);
    const Outcome<StoredTable> again = readTableFile(utf8);
    QVERIFY2(again.ok(), qPrintable(again.message()));
    QCOMPARE(again.value().names, asSaved.value().names);
    QCOMPARE(again.value().tournament, asSaved.value().tournament);
    QCOMPARE(again.value().cells, asSaved.value().cells);
    QCOMPARE(again.value().deductions, asSaved.value().deductions);
    // Saved by the program, it is Windows-1251 again, byte for byte.
    const Outcome<QByteArray> written = writeTableFile(openedLeague(League(), again.value()));
    QVERIFY2(written.ok(), qPrintable(written.message()));
    QCOMPARE(written.value(), original);
}

// Starts from a table without deductions, so the plain part of the output can be compared with the
// golden file and the section after it looked at on its own.
void TableFileTest::deductionsComeBackAsSaved()
{
    const Outcome<StoredTable> plain = readTableFile(golden(QStringLiteral("twenty_teams.tab")));
    QVERIFY(plain.ok());
    Table table = tableFrom(plain.value());
    // The reasons cover the delicate cases: a comma, no reason at all, quotes inside and blanks at
    // both ends. The points include 255, the highest that fits, and 0.
    const Deduction deductions[] = {
        {8, QStringLiteral("нарушение финансовых правил, второе")},
        {4, QString()},
        {255, QStringLiteral("игрок \"Петров\" не был заявлен")},
        {1, QStringLiteral("  неявка  ")},
        {0, QString()},
    };
    // Puts them in rows 3, 7, 11, 15 and 19, so rows with and without a deduction alternate and a
    // shift by one row would show.
    for (int i = 0; i < 5; ++i)
        table.deduction(4 * i + 3) = deductions[i];
    // The last row gets points as well, to check that the section is read to its end.
    table.deduction(20).points = 2;

    const Outcome<QByteArray> written = writeTableFile(table);
    QVERIFY2(written.ok(), qPrintable(written.message()));
    // Readers that stop after the games see the table as it was.
    const QByteArray withoutSection = golden(QStringLiteral("twenty_teams.tab"));
    QVERIFY(written.value().startsWith(withoutSection));
    // Rows 1 and 2 have no deduction but still take two lines each, "0" and an empty reason. The
    // 24 bytes are 16 for the tag line, 3 + 2 for row 1 and 3 for the points of row 2, one byte
    // per letter in Windows-1251.
    QCOMPARE(written.value().mid(withoutSection.size(), 24),
             encodeWindows1251(QStringLiteral("[Снятие очков]\r\n0\r\n\r\n0\r\n")).value());
    // The plain part has 164 lines, the tag adds 1 and twenty teams add 2 each, which gives 205.
    QCOMPARE(written.value().count("\r\n"), 4 + 8 * 20 + 1 + 2 * 20);

    const Outcome<StoredTable> stored = readTableFile(written.value());
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    QCOMPARE(tableFrom(stored.value()), table);
}

// Builds the season in code, sorts it and compares the result with a golden file, so the sort and
// the writer are both held to the same bytes.
void TableFileTest::writesARealSeasonWithDeductionsByteForByte()
{
    const Table season = premierLeague2023();
    // The file holds the rows in their final order, so sorting has to come before writing.
    const Outcome<Table> sorted = sortStandings(season, keysForPriority(season.priority));
    QVERIFY(sorted.ok());
    const Outcome<QByteArray> written = writeTableFile(sorted.value());
    QVERIFY2(written.ok(), qPrintable(written.message()));
    const QByteArray bytes = golden(QStringLiteral("premier_league_2023_24.tab"));
    QCOMPARE(written.value(), bytes);
    const Outcome<StoredTable> stored = readTableFile(bytes);
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    QCOMPARE(tableFrom(stored.value()), sorted.value());
}

void TableFileTest::readsTheDeductionsSection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("deducted"); // from the first team
    QTest::addColumn<QString>("reason");

    const QStringList plain = twoTeamLines("1");
    const QStringList section{"[Снятие очков]", "8", "неявка", "0", ""};
    QTest::newRow("the section") << lines(plain + section) << 8 << "неявка";
    QTest::newRow("line feeds alone") << lines(plain + section, "\n") << 8 << "неявка";
    QTest::newRow("a quoted reason with a comma")
        << lines(plain + QStringList{"[Снятие очков]", "3", "\"неявка, 2-й тур\"", "0", ""}) << 3
        << "неявка, 2-й тур";
    // The reader takes 6 as the games and must drop the rest of that line before it looks for a
    // tag; otherwise "5" would stand where the tag is expected.
    QTest::newRow("after games that end in a comma")
        << lines(twoTeamLines("1", "6,5") + section) << 8 << "неявка";
    // A line without brackets ends the reading, so the section behind it is not seen and both
    // teams come out without a deduction. An unknown tag in brackets is treated differently: it is
    // refused, as refusesABrokenDeductionsSection shows.
    QTest::newRow("a line that is no tag ends what is read")
        << lines(plain + QStringList{"garbage", "[Снятие очков]", "8", "x", "0", ""}) << 0 << "";
    QTest::newRow("what follows the section is not read")
        << lines(plain + section + QStringList{"garbage"}) << 8 << "неявка";
}

void TableFileTest::readsTheDeductionsSection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, deducted);
    QFETCH(QString, reason);
    const Outcome<StoredTable> stored = readTableFile(bytes);
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    // The list has one entry per team even when the section is not read, so code using it can
    // index by team. The second team is expected to have no deduction in each row.
    QCOMPARE(stored.value().deductions,
             QList<Deduction>({Deduction{deducted, reason}, Deduction()}));
    QCOMPARE(stored.value().games, 6);
}

void TableFileTest::refusesABrokenDeductionsSection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named");

    const QStringList plain = twoTeamLines("1");
    const QString tag = QStringLiteral("[Снятие очков]");
    const QString inside = QStringLiteral("кончается внутри раздела [Снятие очков]");
    QTest::newRow("ends at the tag") << lines(plain + QStringList{tag}) << inside;
    // Two teams need four lines after the tag and here are three. An empty reason still needs its
    // own line, so leaving it out counts as a file cut short.
    QTest::newRow("ends before the last reason")
        << lines(plain + QStringList{tag, "8", "неявка", "0"}) << inside;
    QTest::newRow("256 points") << lines(plain + QStringList{tag, "256", "", "0", ""})
                                << "для строки 1 стоит «256»";
    QTest::newRow("negative points")
        << lines(plain + QStringList{tag, "0", "", "-1", ""}) << "для строки 2 стоит «-1»";
    QTest::newRow("a word for points")
        << lines(plain + QStringList{tag, "восемь", "", "0", ""}) << "стоит «восемь»";
    // The writer refuses the same combination in refusesAReasonWithoutPoints, so both directions
    // agree on what a deduction is.
    QTest::newRow("a reason without points, which the deductions window refuses too")
        << lines(plain + QStringList{tag, "0", "причина", "0", ""})
        << "для строки 1 указана причина «причина», но не указано, сколько очков снято";
    // Skipping an unknown section would lose its contents at the next save, so the whole file is
    // refused.
    QTest::newRow("a section this program does not know")
        << lines(plain + QStringList{"[Штрафы]", "1"}) << "раздел [Штрафы]";
    QTest::newRow("the section twice")
        << lines(plain + QStringList{tag, "1", "", "0", "", tag, "1", "", "0", ""})
        << "повторяется";
}

void TableFileTest::refusesABrokenDeductionsSection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    const Outcome<StoredTable> stored = readTableFile(bytes);
    QVERIFY(!stored.ok());
    // Checks two things at once: the opening common to all refusals and the detail that leads the
    // user to the line at fault.
    QVERIFY2(stored.message().startsWith(QStringLiteral("Это не таблица")) &&
                 stored.message().contains(named),
             qPrintable(stored.message()));
}

void TableFileTest::awkwardTextsComeBackAsSaved_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("comma inside") << "Динамо, Москва";
    QTest::newRow("blank at the start") << "  Заря";
    QTest::newRow("blank at the end") << "Заря  ";
    QTest::newRow("double quotes inside") << "Клуб \"Искра\"";
    // Without quoting, the comma would end the tournament field, and 2002 would be taken for the
    // games and refused as larger than 255.
    QTest::newRow("a word, a comma and 2002") << "Кубок, 2002";
    QTest::newRow("empty") << "";
    // A name made of digits has to stay a text like any other.
    QTest::newRow("digits") << "1903";
}

// The text is used both as a team name and as the tournament, so the same rules are checked in two
// places of the file.
void TableFileTest::awkwardTextsComeBackAsSaved()
{
    QFETCH(QString, text);
    Table table;
    table.teamCount = QStringLiteral("2");
    table.name(1) = text;
    table.name(2) = QStringLiteral("Заря");
    table.tournament = text;
    // Cells follow the quoting rules too: a bare comma would split this one and shift what comes
    // after it.
    table.cell(2, Wins) = QStringLiteral("1,5");
    table.gamesPerTeam = QStringLiteral("4");
    table.priority = Priority::PointsWinsGoals;
    const Outcome<QByteArray> written = writeTableFile(table);
    QVERIFY2(written.ok(), qPrintable(written.message()));
    const Outcome<StoredTable> stored = readTableFile(written.value());
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    QCOMPARE(stored.value().names.first(), text);
    QCOMPARE(stored.value().tournament, text);
    // Row 2 starts at 7 * (2 - 1) = 7 and Wins is the second column, hence index 8.
    QCOMPARE(stored.value().cells.at(8), QStringLiteral("1,5"));
    QCOMPARE(stored.value().games, 4);
    QCOMPARE(stored.value().priority, 2);
}

// Quoting is kept for texts that need it. Quotes inside a text and a blank at its end do not,
// because the reader gives special meaning to a quote or a blank at the start of a field.
void TableFileTest::ordinaryTextsAreWrittenUnchanged()
{
    Table table;
    table.teamCount = QStringLiteral("2");
    table.name(1) = QStringLiteral("Клуб \"Искра\" ");
    const Outcome<QByteArray> written = writeTableFile(table);
    QVERIFY(written.ok());
    // The line ends on both sides prove that the name fills its line exactly, with no added quotes
    // and with the blank at the end kept.
    QVERIFY(written.value().contains(
        encodeWindows1251(QStringLiteral("\r\nКлуб \"Искра\" \r\n")).value()));
}

void TableFileTest::refusesWhatItCannotStore_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("games");
    QTest::addColumn<QString>("mentions");
    // The comma calls for quotes around the name, but the name contains quotes itself and the
    // closing one could not be told apart. A comma alone or inner quotes alone can be stored.
    QTest::newRow("quotes that cannot be kept") << "2"
                                                << "\"Искра\", Тула"
                                                << "4"
                                                << "«\"Искра\", Тула»";
    // The reader takes a quote at the start of a field as an opening quote, so this name would
    // come back changed.
    QTest::newRow("a double quote at the start") << "2"
                                                 << "\"Искра\" Тула"
                                                 << "4"
                                                 << "«\"Искра\" Тула»";
    // The message repeats the name with its two leading blanks and names the character, so the
    // user can find it.
    QTest::newRow("a character outside the code page")
        << "2"
        << "  Zurich ☺"
        << "4"
        << "Название команды в строке 1 «  Zurich ☺» нельзя сохранить: символа «☺» нет";
    QTest::newRow("a count that is no count") << "25"
                                              << "Искра"
                                              << "4"
                                              << "«25»";
    QTest::newRow("games that could not be read back") << "2"
                                                       << "Искра"
                                                       << "300"
                                                       << "«300»";
    // Each field is one line and a quote ends with its line at the latest, so no quoting could
    // keep a line break; written as it is, it would shift all later fields.
    QTest::newRow("a pasted line break in a name")
        << "2"
        << "Искра\r\nТула"
        << "4"
        << "Название команды в строке 1 «Искра\r\nТула» содержит перевод строки";
    QTest::newRow("a line feed alone in a name") << "2"
                                                 << "Искра\nТула"
                                                 << "4"
                                                 << "перевод строки";
    QTest::newRow("a carriage return alone in a name") << "2"
                                                       << "Искра\rТула"
                                                       << "4"
                                                       << "перевод строки";
    // Qt's conversion to a number skips white space, so "2\n" could pass for 2. The break must be
    // refused as such, and the message has to name the field.
    QTest::newRow("a line break after the count") << "2\n"
                                                  << "Искра"
                                                  << "4"
                                                  << "Количество команд";
    QTest::newRow("a line break after the games") << "2"
                                                  << "Искра"
                                                  << "4\r\n"
                                                  << "Количество игр";
    QTest::newRow("games too large to be a number") << "2"
                                                    << "Искра"
                                                    << "1e400"
                                                    << "«1e400»";
}

void TableFileTest::refusesWhatItCannotStore()
{
    QFETCH(QString, count);
    QFETCH(QString, name);
    QFETCH(QString, games);
    QFETCH(QString, mentions);
    Table table;
    table.teamCount = count;
    table.name(1) = name;
    table.gamesPerTeam = games;
    const Outcome<QByteArray> written = writeTableFile(table);
    QVERIFY(!written.ok());
    QVERIFY2(written.message().contains(mentions), qPrintable(written.message()));
}

// The message gives both the row number and the team name, since a user may look for either.
void TableFileTest::refusesAReasonWithoutPoints()
{
    Table table;
    table.teamCount = QStringLiteral("2");
    table.name(1) = QStringLiteral("Искра");
    table.deduction(1).reason = QStringLiteral("неявка");
    const Outcome<QByteArray> written = writeTableFile(table);
    QVERIFY(!written.ok());
    QVERIFY2(written.message().contains(
                 QStringLiteral("(строка 1 («Искра»)): указана причина «неявка», но не указано")),
             qPrintable(written.message()));
}

void TableFileTest::opensOverTheTableOnScreen_data()
{
    QTest::addColumn<int>("fileTeams");
    QTest::addColumn<QString>("shownTeams");
    QTest::newRow("3 teams over 20 shown") << 3 << "20";
    QTest::newRow("10 teams over 3 shown") << 10 << "3";
    // The empty text converts to 0, so the number of teams in the file alone decides which rows
    // are touched.
    QTest::newRow("count on screen unusable") << 4 << "";
}

void TableFileTest::opensOverTheTableOnScreen()
{
    QFETCH(int, fileTeams);
    QFETCH(QString, shownTeams);
    Table screen;
    // Fills the entire grid with a marker, beyond the teams shown as well, so that rows left alone
    // can be told from rows cleared.
    for (int index = 1; index <= kCells; ++index)
        screen.cell(index) = QStringLiteral("9");
    for (int row = 1; row <= kRows; ++row)
        screen.name(row) = QStringLiteral("old %1").arg(row);
    screen.teamCount = shownTeams;
    screen.priority = Priority::PointsWinsGoals;

    StoredTable stored;
    stored.teams = fileTeams;
    // Each cell holds its own index, so a cell put in the wrong place shows up: row 3 must begin
    // with 14.
    for (int i = 0; i < 7 * fileTeams; ++i)
        stored.cells << QString::number(i);
    for (int row = 1; row <= fileTeams; ++row)
        stored.names << QStringLiteral("new %1").arg(row);
    stored.priority = 0;
    stored.tournament = QStringLiteral("Кубок");
    stored.games = 0;

    const Table opened = openedTable(screen, stored);
    // Cells are replaced down to the larger of the two counts. With 3 teams over 20, rows 1 to 3
    // come from the file and 4 to 20 are emptied; with 10 over 3, rows 1 to 10 come from the file
    // and the rows below keep their 9.
    const int written = std::max(fileTeams, shownTeams.toInt());
    for (int row = 1; row <= kRows; ++row) {
        const QString expectedCell = row <= fileTeams ? QString::number((row - 1) * 7)
                                     : row <= written ? QString()
                                                      : QStringLiteral("9");
        QCOMPARE(opened.cell(row, Games), expectedCell);
        // Names follow another rule than cells: below the teams of the file the old names stay,
        // even in rows whose cells were emptied.
        QCOMPARE(opened.name(row), row <= fileTeams ? QStringLiteral("new %1").arg(row)
                                                    : QStringLiteral("old %1").arg(row));
    }
    QCOMPARE(opened.teamCount, QString::number(fileTeams));
    QCOMPARE(opened.gamesPerTeam, QStringLiteral("0"));
    QCOMPARE(opened.priority, Priority::PointsWinsGoals); // priority 0 keeps the one chosen
    QCOMPARE(opened.tournament, QStringLiteral("Кубок"));
}

void TableFileTest::refusedSaveSaysWhyAndWritesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("path is a folder") << "folder"
                                      << "папка";
    QTest::newRow("folder does not exist") << "missing/table.tab"
                                           << "не существует";
    QTest::newRow("no name at all") << ""
                                    << "имя файла";
    // Opening a pipe for writing waits for a reader, so a save that went ahead here could hang
    // instead of failing.
    QTest::newRow("a pipe") << "pipe.tab"
                            << "не обычный файл";
    // Following this link would mean creating a file in a folder that does not exist; the message
    // has to say that the path is a link.
    QTest::newRow("a link to a file that is not there") << "dangling.tab"
                                                        << "ссылка на «";
}

void TableFileTest::refusedSaveSaysWhyAndWritesNothing()
{
    QFETCH(QString, target);
    QFETCH(QString, mentions);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.tab"))).constData(), 0600) ==
            0);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere/x.tab")),
                        dir.filePath(QStringLiteral("dangling.tab"))));
    // QDir::System is needed because Qt leaves pipes and broken links out of a listing without it,
    // and their loss would go unnoticed.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    // An empty name must reach the function as an empty path; joined to the folder it would name
    // the folder and test another case.
    const QString path = target.isEmpty() ? QString() : dir.filePath(target);
    const Outcome<void> written = writeWholeFile(path, QByteArrayLiteral("new"));
    QVERIFY(!written.ok());
    QVERIFY2(written.message().contains(mentions), qPrintable(written.message()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             before);
    // The listing compares names alone, so a folder or pipe replaced by a file of the same name
    // would pass it. These two checks look at the kind of entry.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
    QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("pipe.tab"))).isFile());
}

void TableFileTest::keepsAWholeSeasonOfMatches()
{
    // The season's clubs with empty rows, every match entered as published.
    const Outcome<StoredTable> published =
        readTableFile(golden(QStringLiteral("premier_league_2023_24.tab")));
    QVERIFY(published.ok());
    const Table final = tableFrom(published.value());
    // Takes over the names and deductions of the finished table together with its cells, which are
    // emptied next. The deductions have to stay, or the points counted from the matches would come
    // out too high.
    League league{final, {}, {}};
    for (QString &cell : league.table.cells)
        cell.clear();
    for (const Match &match : premierLeague2023Matches()) {
        // addMatch returns a new league and the old one is replaced only on success. Each match
        // therefore builds on the rows left by the one before.
        const Outcome<League> added = addMatch(league, match);
        QVERIFY2(added.ok(), qPrintable(added.message()));
        league = added.value();
    }
    // Twenty teams that each host the other nineteen give 20 * 19 = 380 matches.
    QCOMPARE(league.matches.size(), 380);
    // The matches give the published table, row by row.
    QCOMPARE(league.table, final);
    // An empty text means that no row holds figures the matches do not account for.
    QCOMPARE(unexplainedRows(league), QString());

    const Outcome<QByteArray> written = writeTableFile(league);
    QVERIFY2(written.ok(), qPrintable(written.message()));
    // Readers that stop after the games, or after the deductions, see the
    // table as it was.
    const QByteArray withoutMatches = golden(QStringLiteral("premier_league_2023_24.tab"));
    QVERIFY(written.value().startsWith(withoutMatches));
    // The section adds a tag line, a count line and six lines per match: 2 + 6 * 380 = 2282.
    QCOMPARE(written.value().count("\r\n"), withoutMatches.count("\r\n") + 2 + 6 * 380);
    QVERIFY(written.value()
                .mid(withoutMatches.size())
                .startsWith(encodeWindows1251(
                                QStringLiteral(
                                    "[Матчи]\r\n380\r\nБернли\r\nМанчестер Сити\r\n0\r\n3\r\n1\r\n"
                                    "11.08.2023\r\n"))
                                .value()));
    // With the first match checked above and the last one here, this shows that the matches are
    // written in the order in which they were entered.
    QVERIFY(written.value().endsWith(
        encodeWindows1251(QStringLiteral("Тоттенхэм Хотспур\r\n0\r\n3\r\n38\r\n19.05.2024\r\n"))
            .value()));

    const Outcome<StoredTable> stored = readTableFile(written.value());
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    // Compares the whole league, so the table, the deductions and the matches must all survive
    // together.
    QCOMPARE(openedLeague(League(), stored.value()), league);
}

namespace {

// A two-team file (Искра, Заря) followed by the given lines.
QByteArray withSection(const QStringList &section, const char *end = "\r\n")
{
    return lines(twoTeamLines(QStringLiteral("1")) + section, end);
}

} // namespace

void TableFileTest::readsTheMatchesSection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // "home away homeGoals awayGoals round date" for each match, "|" between.
    QTest::addColumn<QString>("matches");

    const QStringList one{"[Матчи]", "1", "Искра", "Заря", "2", "1", "1", "01.09.2024"};
    // The second match leaves the round and the date empty, but their two lines are still there.
    // The count in index 1 has to be raised to match, as the reader goes by it.
    QStringList two = one + QStringList{"Заря", "Искра", "0", "0", "", ""};
    two[1] = QStringLiteral("2");
    // The missing round reads as 0 and the missing date as an empty text, which leaves the blank
    // at the end of the expected string.
    QTest::newRow("two matches, the second without round and date")
        << withSection(two) << "Искра Заря 2 1 1 01.09.2024|Заря Искра 0 0 0 ";
    QTest::newRow("line feeds alone")
        << withSection(two, "\n") << "Искра Заря 2 1 1 01.09.2024|Заря Искра 0 0 0 ";
    QTest::newRow("no matches") << withSection({"[Матчи]", "0"}) << "";
    QTest::newRow("after the deductions")
        << withSection(QStringList{"[Снятие очков]", "1", "", "0", ""} + one)
        << "Искра Заря 2 1 1 01.09.2024";
    // The reader accepts the two sections in either order.
    QTest::newRow("before the deductions")
        << withSection(one + QStringList{"[Снятие очков]", "1", "", "0", ""})
        << "Искра Заря 2 1 1 01.09.2024";
    QTest::newRow("what follows the section is not read")
        << withSection(one + QStringList{"garbage"}) << "Искра Заря 2 1 1 01.09.2024";
}

void TableFileTest::readsTheMatchesSection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, matches);
    const Outcome<StoredTable> stored = readTableFile(bytes);
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    // Turns the matches into one line of text, so that a failure prints readable values. No
    // matches give an empty text.
    QStringList read;
    for (const Match &match : stored.value().matches) {
        read << QStringList{match.home,
                            match.away,
                            QString::number(match.homeGoals),
                            QString::number(match.awayGoals),
                            QString::number(match.round),
                            matchDateText(match.date)}
                    .join(QLatin1Char(' '));
    }
    QCOMPARE(read.join(QLatin1Char('|')), matches);
    QCOMPARE(stored.value().games, 6);
}

void TableFileTest::refusesABrokenMatchesSection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named");

    const QStringList match{"Искра", "Заря", "2", "1", "1", "01.09.2024"};
    // Replaces one field of a good match, so a refusal can only come from that field. The indexes
    // are 0 home, 1 away, 2 and 3 the goals, 4 the round and 5 the date.
    const auto one = [&match](int field, const QString &text) {
        QStringList changed = match;
        changed[field] = text;
        return withSection(QStringList{"[Матчи]", "1"} + changed);
    };
    const QString inside = QStringLiteral("кончается внутри раздела [Матчи]");
    QTest::newRow("ends at the tag") << withSection({"[Матчи]"}) << inside;
    QTest::newRow("ends after the count") << withSection({"[Матчи]", "1"}) << inside;
    // mid(0, 5) leaves out the date line. An empty date would be fine, a missing line is not.
    QTest::newRow("ends before the date of the last match")
        << withSection(QStringList{"[Матчи]", "1"} + match.mid(0, 5)) << inside;
    QTest::newRow("fewer matches than counted")
        << withSection(QStringList{"[Матчи]", "2"} + match) << inside;
    QTest::newRow("a count that is no number")
        << withSection({"[Матчи]", "два"}) << "количество матчей «два»";
    QTest::newRow("a team not in the table")
        << one(1, "Восход") << "у матча 1 названа команда «Восход», которой нет";
    // The message shows the score as a pair even when one half is at fault, here "-1:1".
    QTest::newRow("a negative score") << one(2, "-1") << "у матча 1 счёт «-1:1»";
    QTest::newRow("a score that is no number") << one(3, "много") << "у матча 1 счёт «2:много»";
    QTest::newRow("a fraction of a goal") << one(3, "1.5") << "счёт «2:1.5»";
    QTest::newRow("a round that is no number") << one(4, "первый") << "тур «первый»";
    // The form is right but February has no day 31, so checking the pattern of digits and dots
    // would not be enough.
    QTest::newRow("a date that is no day") << one(5, "31.02.2024") << "дата «31.02.2024»";
    QTest::newRow("a date in another form") << one(5, "2024-09-01") << "дата «2024-09-01»";
    QTest::newRow("the section twice")
        << withSection(QStringList{"[Матчи]", "0", "[Матчи]", "0"}) << "повторяется";
}

void TableFileTest::refusesABrokenMatchesSection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    const Outcome<StoredTable> stored = readTableFile(bytes);
    QVERIFY(!stored.ok());
    QVERIFY2(stored.message().startsWith(QStringLiteral("Это не таблица")) &&
                 stored.message().contains(named),
             qPrintable(stored.message()));
}

// The mentions column decides which way a row goes: a text there means the save must fail, an
// empty one that the match must come back unchanged.
void TableFileTest::refusesMatchesItCannotStore_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<int>("homeGoals");
    QTest::addColumn<int>("round");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("mentions"); // empty: saved and read back as it was

    QTest::newRow("a name with a comma comes back")
        << "Динамо, Москва" << 2 << 3 << QDate(2024, 9, 1) << "";
    // Round 0 and an invalid QDate stand for "not given" and are stored as such, not refused.
    QTest::newRow("no round, no date") << "Динамо, Москва" << 0 << 0 << QDate() << "";
    QTest::newRow("a team that is not in the table")
        << "Восход" << 2 << 3 << QDate(2024, 9, 1)
        << "Матч 1 (Восход – Заря 2:0) нельзя сохранить: команды «Восход» нет в таблице.";
    QTest::newRow("a negative score")
        << "Динамо, Москва" << -1 << 3 << QDate(2024, 9, 1) << "нельзя сохранить: счёт";
    QTest::newRow("a round beyond the last")
        << "Динамо, Москва" << 2 << 1000 << QDate(2024, 9, 1) << "нельзя сохранить: тур";
    // A year beyond 9999 does not fit the day.month.year form with four digits, so it is refused
    // instead of being cut.
    QTest::newRow("a year of five digits")
        << "Динамо, Москва" << 2 << 1 << QDate(10000, 1, 1) << "нельзя сохранить: дату";
}

void TableFileTest::refusesMatchesItCannotStore()
{
    QFETCH(QString, home);
    QFETCH(int, homeGoals);
    QFETCH(int, round);
    QFETCH(QDate, date);
    QFETCH(QString, mentions);
    League league;
    league.table.teamCount = QStringLiteral("2");
    league.table.name(1) = QStringLiteral("Динамо, Москва");
    league.table.name(2) = QStringLiteral("Заря");
    // The away team and its 0 goals are the same in all rows, so the refusal has to come from the
    // home side, the round or the date.
    league.matches << Match{home, QStringLiteral("Заря"), homeGoals, 0, round, date};
    const Outcome<QByteArray> written = writeTableFile(league);
    if (!mentions.isEmpty()) {
        QVERIFY(!written.ok());
        QVERIFY2(written.message().contains(mentions), qPrintable(written.message()));
        return;
    }
    QVERIFY2(written.ok(), qPrintable(written.message()));
    const Outcome<StoredTable> stored = readTableFile(written.value());
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    QCOMPARE(stored.value().matches, league.matches);
}

// Takes the codes from the program's own list, so a regulation added there is tested without a
// change here.
void TableFileTest::keepsEachRegulation_data()
{
    QTest::addColumn<int>("code");
    for (const Regulation &regulation : regulations())
        QTest::newRow(qPrintable(regulation.name)) << regulation.code;
}

void TableFileTest::keepsEachRegulation()
{
    QFETCH(int, code);
    // The pointer is followed without a check, which holds because the codes come from
    // regulations().
    const Regulation &regulation = *findRegulation(code);
    League league;
    league.table = premierLeague2023();
    league.table.priority = regulation.plain;
    // A plain regulation is fully described by the priority, so the league carries 0 and no
    // section is written. Another one keeps its code, with the plain priority beside it for
    // readers that stop before the sections.
    league.regulation = regulation.isPlain() ? 0 : code;
    const Outcome<QByteArray> written = writeTableFile(league);
    QVERIFY2(written.ok(), qPrintable(written.message()));

    // The plain lines are those of the table alone, the priority line the
    // plain priority nearest to the regulation.
    const Outcome<QByteArray> plain = writeTableFile(league.table);
    QVERIFY(plain.ok());
    QVERIFY(written.value().startsWith(plain.value()));
    QVERIFY(plain.value().contains(" " + QByteArray::number(int(regulation.plain)) + " \r\n"));
    const QByteArray section =
        regulation.isPlain()
            ? QByteArray()
            : encodeWindows1251(QStringLiteral("[Регламент]\r\n%1\r\n").arg(code)).value();
    // Compares everything after the plain lines, so an unwanted section would fail the test as
    // much as a missing one.
    QCOMPARE(written.value().mid(plain.value().size()), section);

    const Outcome<StoredTable> stored = readTableFile(written.value());
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    const League opened = openedLeague(League(), stored.value());
    QCOMPARE(opened.regulation, league.regulation);
    // For a plain regulation the stored value is 0, so regulationOf has to get the code back from
    // the priority line.
    QCOMPARE(regulationOf(opened).code, code == 0 ? 0 : code);
    QCOMPARE(opened.table.priority, regulation.plain);
}

void TableFileTest::refusesARegulationItDoesNotKnow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named");
    QTest::newRow("a code no regulation has")
        << withSection({"[Регламент]", "9"}) << "в разделе [Регламент] стоит код «9»";
    // Code 1 does exist, but the section is not the place for it: allowing it would let the
    // section and the priority line contradict each other.
    QTest::newRow("a plain priority, which the priority line holds")
        << withSection({"[Регламент]", "1"}) << "стоит код «1»";
    QTest::newRow("a word") << withSection({"[Регламент]", "РПЛ"}) << "стоит код «РПЛ»";
    QTest::newRow("ends at the tag")
        << withSection({"[Регламент]"}) << "кончается внутри раздела [Регламент]";
    QTest::newRow("the section twice")
        << withSection({"[Регламент]", "3", "[Регламент]", "3"}) << "повторяется";
}

void TableFileTest::refusesARegulationItDoesNotKnow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    const Outcome<StoredTable> stored = readTableFile(bytes);
    QVERIFY(!stored.ok());
    QVERIFY2(stored.message().startsWith(QStringLiteral("Это не таблица")) &&
                 stored.message().contains(named),
             qPrintable(stored.message()));

    // The writer must refuse an unknown code as well, or it would produce a file the reader
    // rejects. This half does not depend on the row and repeats for each one.
    League league;
    league.table = premierLeague2023();
    league.regulation = 9;
    const Outcome<QByteArray> written = writeTableFile(league);
    QVERIFY(!written.ok());
    QVERIFY2(written.message().contains(QStringLiteral("Регламент с кодом 9")),
             qPrintable(written.message()));
}

void TableFileTest::thePremierLeagueFileSortsUnderItsOwnRule()
{
    const Outcome<StoredTable> stored =
        readTableFile(golden(QStringLiteral("premier_league_2023_24.tab")));
    QVERIFY2(stored.ok(), qPrintable(stored.message()));
    League league = openedLeague(League(), stored.value());
    // The file has no regulation section, so the rule is set by hand after opening.
    league.regulation = 6;
    // The file has no matches either, so the order has to be settled from the figures in the table
    // alone.
    const Outcome<RegulatedSort> sorted =
        sortByRegulation(league.table, regulationOf(league), league.matches);
    QVERIFY2(sorted.ok(), qPrintable(sorted.message()));
    // Joins name and points into one text per place, so a wrong order and wrong points are both
    // caught by one comparison.
    QStringList places;
    for (int row = 1; row <= 20; ++row)
        places << sorted.value().table.name(row) + QLatin1Char(' ') +
                      sorted.value().table.cell(row, Points);
    QCOMPARE(places, kPremierLeague2023Final);
    // The order may look right although some teams could not be separated; an empty list shows
    // that no such case was reported.
    QVERIFY(sorted.value().notes.unjudged.isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The class is declared in a
// source file, so the moc output has to be included below it.
QTEST_GUILESS_MAIN(TableFileTest)
#include "tst_tablefile.moc"
